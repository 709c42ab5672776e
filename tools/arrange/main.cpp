// ploma-arrange FILE OBJECT COMMAND
//
// Applies one of the grid arranger's authoring commands to the arranger on
// OBJECT in the scene or template FILE and writes the file back in the
// stable form (see assets/README.md).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/arrange/ArrangeCommand.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr
            << "usage: ploma-arrange FILE OBJECT COMMAND\n"
               "  COMMAND: SetChildrenAsTargets, Arrange, InstantiateTargetBlueprints, DestroyChildren,\n"
               "           SwitchChildrenOrder, AutoSet\n";
        return 2;
    }
    const std::filesystem::path file = argv[1];
    Ploma::Tools::Document document;
    {
        std::ifstream in(file);
        if (!in) {
            std::cerr << "ploma-arrange: cannot read " << file.string() << "\n";
            return 1;
        }
        try {
            document = Ploma::Tools::Document::parse(in);
        } catch (const std::exception& e) {
            std::cerr << "ploma-arrange: " << file.string() << " is no JSON: " << e.what() << "\n";
            return 1;
        }
    }
    try {
        Ploma::Tools::ApplyArrangeCommand(document, argv[2], argv[3]);
    } catch (const Ploma::Tools::ArrangeError& e) {
        std::cerr << "ploma-arrange: " << file.string() << ": " << argv[3] << " on \"" << argv[2]
                  << "\": " << e.what() << "\n";
        return 1;
    }
    // Written beside the file, then moved over it, so a failed write leaves the original.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << Ploma::Tools::WriteStable(document);
        if (!out.flush()) {
            std::cerr << "ploma-arrange: cannot write " << temporary.string() << "\n";
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::cerr << "ploma-arrange: cannot replace " << file.string() << ": " << error.message() << "\n";
        return 1;
    }
    return 0;
}
