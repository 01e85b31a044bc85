#pragma once
// A file backend that serves plain files with faults a disk or a package
// reader can produce: refused opens, a size that lies, reads cut into small
// pieces, an I/O error after some bytes, an end before the promised size.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "base/file_read.h"

namespace base::testing {

struct Fault {
    int openError = 0;                    // the open fails with this errno (ENOENT: absent)
    std::optional<std::uint64_t> size = std::nullopt;    // the size reported instead of the real one
    bool sizeUnknown = false;             // no size up front, as some package readers
    std::size_t chunk = 0;                // at most this many bytes per read (0: no limit)
    std::optional<std::uint64_t> errorAt = std::nullopt; // reads fail with EIO once this many bytes are read
    std::optional<std::uint64_t> endAt = std::nullopt;   // the file ends early, here
};

class FaultyFiles final : public FileBackend {
public:
    void Set(const std::filesystem::path& path, Fault fault) { faults_[path.string()] = fault; }

    Opening Open(const std::filesystem::path& path) const override {
        const auto found = faults_.find(path.string());
        const Fault fault = found == faults_.end() ? Fault{} : found->second;
        if (fault.openError == ENOENT) return {ReadOutcome::Absent, {}, nullptr};
        if (fault.openError != 0) return {ReadOutcome::Unreadable, std::strerror(fault.openError), nullptr};
        Opening inner = PlainFiles().Open(path);
        if (!inner.file) return inner;
        inner.file = std::make_unique<File>(std::move(inner.file), fault);
        return inner;
    }

private:
    class File final : public OpenFile {
    public:
        File(std::unique_ptr<OpenFile> inner, Fault fault) : inner_(std::move(inner)), fault_(fault) {}
        std::optional<std::uint64_t> Size() override {
            if (fault_.sizeUnknown) return std::nullopt;
            return fault_.size ? fault_.size : inner_->Size();
        }
        std::int64_t Read(char* into, std::size_t capacity) override {
            if (fault_.errorAt && read_ >= *fault_.errorAt) return -EIO;
            if (fault_.endAt) capacity = std::min<std::uint64_t>(capacity, *fault_.endAt - std::min(read_, *fault_.endAt));
            if (fault_.chunk != 0) capacity = std::min(capacity, fault_.chunk);
            if (fault_.errorAt) capacity = std::min<std::uint64_t>(capacity, *fault_.errorAt - read_);
            if (capacity == 0) return 0;
            const std::int64_t got = inner_->Read(into, capacity);
            if (got > 0) read_ += static_cast<std::uint64_t>(got);
            return got;
        }

    private:
        std::unique_ptr<OpenFile> inner_;
        Fault fault_;
        std::uint64_t read_ = 0;
    };

    std::map<std::string, Fault> faults_;
};

}  // namespace base::testing
