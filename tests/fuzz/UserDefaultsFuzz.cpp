// The user-defaults loader: whatever the file holds, opening the store reads it or sets it aside, the
// typed readers answer, and a change is saved.
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The folder is made on the first call and its name kept for the process, so each input uses the
// same place; mkdtemp writes over the X's in `pattern` itself.
const std::string& folder() {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gold-defaults-fuzz-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    // Files left by the previous input go first, so that a failure depends on this input alone.
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        std::filesystem::remove(entry.path(), ec);
    // The stream is a temporary: it is flushed and closed at the end of the statement, before the
    // store opens the file.
    std::ofstream(folder() + "/UserDefaults.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto clock = std::make_shared<foundation::ManualClock>();
    auto loop = std::make_shared<foundation::RunLoop>(clock);
    auto defaults = std::make_shared<foundation::UserDefaults>(folder(), loop);
    for (const char* key : {"token", "userid", "isLogin", "Telephone", "gesturePassword"}) {
        (void)defaults->stringForKey(key);
        (void)defaults->boolForKey(key);
        (void)defaults->objectForKey(key);
    }
    (void)defaults->dictionaryRepresentation();
    // The input may already hold "token" with a value of another kind, which this change has to
    // replace.
    defaults->setObject("changed", "token");
    (void)defaults->flush();
    return 0;
}
