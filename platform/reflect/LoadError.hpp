#pragma once
#include <stdexcept>
#include <string>

namespace Halden {

// A fault in an authored file: which file, where in it (a JSON path such as
// "/objects/3/components/0/speed") and what was expected there.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string jsonPath, std::string message);

    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    std::string jsonPath_;
    std::string message_;
};

}  // namespace Halden
