// Opens arbitrary bytes as the save file through the store the game uses. It must never
// crash, and a file the store refuses must be set aside unchanged, never overwritten.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/prefs/PrefsStore.h"

namespace {

// Made on the first call and reused for the whole process; mkdtemp gives each process a directory
// of its own.
const std::filesystem::path& SaveDirectory() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-fuzz-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so the pattern has to be a writable
        // string.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = SaveDirectory();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        // The enclosing block closes the stream, so the bytes have left its buffer before the
        // store opens the file.
        std::ofstream out(dir / "prefs.sqlite", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    {
        // Scoped so that the store is destroyed before its files are removed below.
        PrefsStore store(dir);
        if (const auto aside = store.SetAsidePath()) {
            if (ReadAll(*aside) != bytes) std::abort();
        }
        for (const auto& entry : store.Entries()) (void)store.HasKey(entry.key);
        // Whatever the input was, the store must still accept a write and read it back.
        store.SetInt("fuzz_probe", 1);
        if (store.GetInt("fuzz_probe") != 1) std::abort();
    }
    // Emptying the directory keeps set-aside files from one input away from the next.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    return 0;
}
