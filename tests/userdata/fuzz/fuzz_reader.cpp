// Any bytes in User.dat: the reader ends in one of its three outcomes, and what it reads
// comes back unchanged when written and read again.
#include "userdata/userdata.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace quendril;

namespace {

void Require(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadResult r = ReadUserData(std::string_view(reinterpret_cast<const char*>(data), size));
    switch (r.outcome) {
    case ReadOutcome::Unreadable:
        Require(r.data == DefaultUserData() && !r.reason.empty() && r.rangeErrors.empty());
        return 0;
    case ReadOutcome::RangeError: Require(!r.rangeErrors.empty()); break;
    case ReadOutcome::Read: Require(r.rangeErrors.empty()); break;
    default: std::abort();
    }
    std::string text = UserDataText(r.data);
    size_t lines = 0;
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lines;
    Require(lines == static_cast<size_t>(kUserDataLines) && text.ends_with("\r\n"));
    ReadResult again = ReadUserData(text);
    Require(again.outcome == ReadOutcome::Read && again.data == r.data);
    return 0;
}
