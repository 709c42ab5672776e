/*
 * Builds the what() text in the base class, which is initialised before the arguments are moved
 * into the members.
 */
#include "platform/reflect/LoadError.hpp"

namespace Halden {

LoadError::LoadError(std::string file, std::string jsonPath, std::string message)
    : std::runtime_error(file + ": at " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + message),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      message_(std::move(message)) {}

}  // namespace Halden
