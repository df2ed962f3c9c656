#include "engine/soft_extended.h"

namespace boost::multiprecision::backends {

namespace {

// |a| - |b| with the sign of a (the sign turned when |b| is the larger).
void SubtractMagnitudes(X87ExtendedBackend& res, const X87ExtendedBackend& a, const X87ExtendedBackend& b)
{
    using B = X87ExtendedBackend;
    const bool finite = a.exponent() < B::exponent_zero && b.exponent() < B::exponent_zero;
    const bool aLarger = a.exponent() > b.exponent();
    const int apart = aLarger ? a.exponent() - b.exponent() : b.exponent() - a.exponent();
    if (!finite || apart != static_cast<int>(B::bit_count) + 1) {
        do_eval_subtract(res, a, b);
        return;
    }
    // The smaller lies between a quarter and a half of the larger's last place: the difference
    // rounds to the larger, except below a power of two, where the places are half as wide:
    // there it rounds one place down unless the smaller is exactly a quarter (a tie, to even).
    const B& large = aLarger ? a : b;
    const B& small = aLarger ? b : a;
    auto powerOfTwo = [](const B& v) { return default_ops::eval_lsb(v.bits()) == B::bit_count - 1; };
    B r = large;
    if (powerOfTwo(large) && !powerOfTwo(small)) {
        r.bits() = static_cast<boost::ulong_long_type>(~0ull);
        r.exponent() = large.exponent() - 1;
    }
    r.sign() = aLarger ? a.sign() : !a.sign();
    res = r;
}

} // namespace

void eval_add(X87ExtendedBackend& res, const X87ExtendedBackend& a, const X87ExtendedBackend& b)
{
    if (a.sign() == b.sign())
        do_eval_add(res, a, b);
    else
        SubtractMagnitudes(res, a, b);
}

void eval_subtract(X87ExtendedBackend& res, const X87ExtendedBackend& a, const X87ExtendedBackend& b)
{
    if (a.sign() != b.sign())
        do_eval_add(res, a, b);
    else
        SubtractMagnitudes(res, a, b);
}

} // namespace boost::multiprecision::backends
