// The progress file (progress.json, or a file a grown-up imports): reading anything never
// crashes; what is kept writes to a file within the bound that reads back clean to the
// same book (read -> write -> read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tracing/practice/progress.h"

using namespace tracing::practice;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProgressBook book;
    const ProgressReport first = parseProgress(std::string_view(reinterpret_cast<const char*>(data), size), book);
    if (first.result == ProgressRead::Damaged && !(book == ProgressBook{})) std::abort();  // nothing half-read
    if (book.children.empty() || book.children.size() > static_cast<std::size_t>(kMaxChildren)) std::abort();
    if (book.current < 0 || static_cast<std::size_t>(book.current) >= book.children.size()) std::abort();
    const std::string written = progressJson(book);
    if (written.size() > kMaxFileBytes) std::abort();
    ProgressBook again;
    const ProgressReport second = parseProgress(written, again);
    if (second.result != ProgressRead::Ok) std::abort();  // a file we wrote is always clean
    // Scores are written in hundredths: compare after the same rounding.
    for (ChildProgress& child : book.children)
        for (auto& [key, c] : child.characters)
            for (KeptTry& t : c.last) t.score = static_cast<double>(static_cast<long long>(t.score * 100 + 0.5)) / 100;
    if (!(again == book) && progressJson(again) != written) std::abort();
    return 0;
}
