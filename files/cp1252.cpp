#include "cp1252.h"

#include "files/utf8.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace quendril {

namespace {

bool IsUndefinedCp1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// What Windows-1252 puts at 0x80 ... 0x9F; 0 where it leaves the byte undefined. Below 0x80
// it is ASCII, from 0xA0 on Latin-1. Read without iconv: reading User.dat at start-up then loads
// no converter module.
// clang-format off
constexpr char32_t kFrom80To9F[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 0x98
};
// clang-format on

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the UTF-8 sequence that starts with lead byte b (1 for a stray byte).
size_t Utf8Length(unsigned char b)
{
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

class Converter {
public:
    Converter(const char* to, const char* from) : to_(to), from_(from), cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    std::string missing() const { return std::string("No conversion from ") + from_ + " to " + to_; }

    // Converts as much as it can; returns false at the first sequence it cannot convert,
    // with in/left pointing at it. The conversion state is reset either way.
    bool run(const char*& in, size_t& left, std::string& out)
    {
        char buf[256];
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            size_t r = iconv(cd_, const_cast<char**>(&in), &left, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                return false;
            }
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return true;
    }

private:
    const char* to_;
    const char* from_;
    iconv_t cd_;
};

// Converts all of input; at each sequence the converter cannot take, skip writes what stands
// for it and returns how many bytes it covers.
template <typename Skip>
std::string ConvertAll(Converter& conv, std::string_view input, Cp1252Fallback fallback, Skip skip)
{
    if (!conv.ok() && fallback == Cp1252Fallback::Question) throw std::runtime_error(conv.missing());
    std::string out;
    const char* in = input.data();
    size_t left = input.size();
    while (left > 0) {
        if (conv.ok() && conv.run(in, left, out)) break;
        const size_t n = skip(in, left, out);
        in += n;
        left -= n;
    }
    return out;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes, Cp1252Fallback fallback)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char32_t u = b;
        if (b >= 0x80 && b < 0xA0) {
            u = kFrom80To9F[b - 0x80];
            if (u == 0) { // undefined: the byte itself as Windows maps it, or "?"
                if (fallback == Cp1252Fallback::Question) {
                    out.push_back('?');
                    continue;
                }
                u = b;
            }
        }
        AppendUtf8(out, u);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text, Cp1252Fallback fallback)
{
    thread_local Converter conv("WINDOWS-1252", "UTF-8");
    return ConvertAll(conv, text, fallback, [fallback](const char* in, size_t left, std::string& out) -> size_t {
        const unsigned char b = static_cast<unsigned char>(*in);
        if (fallback == Cp1252Fallback::Question) {
            // The lead byte and every continuation byte after it.
            out.push_back('?');
            size_t n = 1;
            while (n < left && IsContinuation(static_cast<unsigned char>(in[n]))) ++n;
            return n;
        }
        size_t n = Utf8Length(b);
        if (n > left) n = 1;
        for (size_t i = 1; i < n; ++i)
            if (!IsContinuation(static_cast<unsigned char>(in[i]))) n = 1;
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
        } else if (n == 2 && b == 0xC2 && IsUndefinedCp1252(static_cast<unsigned char>(in[1]))) {
            out.push_back(in[1]);
        } else {
            out.push_back('?');
        }
        return n;
    });
}

} // namespace quendril
