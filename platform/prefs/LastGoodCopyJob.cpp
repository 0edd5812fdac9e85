#include "platform/prefs/LastGoodCopyJob.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/core/AtomicFile.h"

namespace {

bool KeyBefore(const std::pair<std::string, PrefsValue>& a,
               const std::pair<std::string, PrefsValue>& b) {
    return a.first < b.first;
}

}  // namespace

LastGoodCopyJob::LastGoodCopyJob(std::string image, Values values, std::filesystem::path copy)
    : image(std::move(image)), values(std::move(values)), copy(std::move(copy)) {
    std::sort(this->values.begin(), this->values.end(), KeyBefore);
    try {
        worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        Run();  // no thread to be had: the copy is made now
    }
}

LastGoodCopyJob::~LastGoodCopyJob() {
    if (worker.joinable()) worker.join();
}

LastGoodCopyJob::Outcome LastGoodCopyJob::Finish() {
    if (worker.joinable()) worker.join();
    return outcome;
}

void LastGoodCopyJob::Run() {
    outcome = Replace();
    done.store(true, std::memory_order_release);
}

LastGoodCopyJob::Outcome LastGoodCopyJob::Replace() {
    Outcome result;
    // A copy already holding these very pages (nothing was written since it was made) is
    // proven where it is: writing it again would only cost the disk's syncs.
    if (CopyHoldsImage()) {
        result.error = Prove(copy, result.differs);
        result.replaced = result.error.empty();
        // Its rename may not have reached the disk if the game that made it was killed.
        if (result.replaced) AtomicFile::SyncDirectory(copy.parent_path());
        return result;
    }
    const std::filesystem::path fresh = copy.string() + ".new";
    if (PrefsFile::WriteImage(image, fresh, result.error))
        result.error = Prove(fresh, result.differs);
    std::error_code failure;
    if (result.error.empty()) std::filesystem::rename(fresh, copy, failure);
    if (result.error.empty() && !failure) {
        AtomicFile::SyncDirectory(copy.parent_path());
        result.replaced = true;
        return result;
    }
    if (result.error.empty())
        result.error = "cannot rename " + fresh.string() + ": " + failure.message();
    std::filesystem::remove(fresh, failure);
    return result;
}

bool LastGoodCopyJob::CopyHoldsImage() const {
    std::ifstream in(copy, std::ios::binary);
    if (!in) return false;
    std::string held(image.size() + 1, '\0');
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    return static_cast<size_t>(in.gcount()) == image.size() &&
           std::equal(image.begin(), image.end(), held.begin());
}

std::string LastGoodCopyJob::Prove(const std::filesystem::path& file, bool& differs) const {
    // The copy holds the file's pages as they were: damage in it, or values other than the
    // game's, were put into the file behind the game's back.
    PrefsFileOpening proof = PrefsFile::Read(file);
    using Opened = PrefsFileOpening::Outcome;
    differs = proof.outcome == Opened::Damaged ||
              (proof.outcome == Opened::Opened && !HoldsValues(proof));
    if (differs)
        return "the save file no longer holds the game's values (" +
               (proof.outcome == Opened::Damaged ? proof.reason : "a value differs") +
               "); it is written afresh from them";
    if (proof.outcome != Opened::Opened)
        return "the copy does not read back (" + proof.reason + ")";
    return {};
}

bool LastGoodCopyJob::HoldsValues(PrefsFileOpening& proof) const {
    std::sort(proof.rows.begin(), proof.rows.end(), KeyBefore);
    return proof.rows == values;
}
