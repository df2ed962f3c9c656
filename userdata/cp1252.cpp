#include "cp1252.h"

#include <cerrno>
#include <iconv.h>

namespace quendril {

namespace {

bool IsUndefinedCp1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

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
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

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
    iconv_t cd_;
};

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    thread_local Converter conv("UTF-8", "WINDOWS-1252");
    const char* in = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        if (conv.ok() && conv.run(in, left, out)) break;
        // An undefined byte (or no converter at all): map the byte by itself.
        unsigned char b = static_cast<unsigned char>(*in);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
        } else if (IsUndefinedCp1252(b)) {
            out.push_back(static_cast<char>(0xC2));
            out.push_back(static_cast<char>(b));
        } else {
            out.push_back('?');
        }
        ++in;
        --left;
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    thread_local Converter conv("WINDOWS-1252", "UTF-8");
    const char* in = text.data();
    size_t left = text.size();
    while (left > 0) {
        if (conv.ok() && conv.run(in, left, out)) break;
        unsigned char b = static_cast<unsigned char>(*in);
        size_t n = Utf8Length(b);
        if (n > left) n = 1;
        for (size_t i = 1; i < n; ++i)
            if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) n = 1;
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
        } else if (n == 2 && b == 0xC2 && IsUndefinedCp1252(static_cast<unsigned char>(in[1]))) {
            out.push_back(in[1]);
        } else {
            out.push_back('?');
        }
        in += n;
        left -= n;
    }
    return out;
}

} // namespace quendril
