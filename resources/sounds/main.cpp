// soundgen: synthesises the application's sounds into the resource folder.
//
//   soundgen OUTPUT_FOLDER
//
// Writes "caiHongBaoNew.mp3", the coin jingle played when a red packet is opened.

#include "resources/sounds/CoinJingle.h"
#include "resources/sounds/Mp3Encoder.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const char* const usage = "usage: soundgen OUTPUT_FOLDER\n"
                              "  writes the application's sounds into the folder (run by the build)\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    // Rejecting a leading dash keeps a mistyped option from becoming a folder name. Wrong usage
    // exits with 2, failed work with 1.
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    fs::path folder = argv[1];
    fs::create_directories(folder);
    std::string error;
    std::string bytes =
        resgen::Mp3Encoder::encodeMono(resgen::CoinJingle::samples(), resgen::CoinJingle::kSampleRate, error);
    if (bytes.empty()) {
        std::cerr << "soundgen: " << error << "\n";
        return 1;
    }
    fs::path target = folder / "caiHongBaoNew.mp3";
    fs::path temporary = target;
    // += appends to the file name itself, giving "caiHongBaoNew.mp3.tmp" in the same folder, so
    // the rename below stays within one file system and a failed write leaves an earlier target
    // untouched.
    temporary += ".tmp";
    {
        // The enclosing block closes the stream, and so writes out its buffer, before the file is
        // renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::cerr << "soundgen: cannot write " << temporary.string() << "\n";
            return 1;
        }
    }
    // With an error code the rename reports failure here instead of throwing.
    std::error_code renameError;
    fs::rename(temporary, target, renameError);
    if (renameError) {
        std::cerr << "soundgen: cannot write " << target.string() << "\n";
        return 1;
    }
    return 0;
}
