#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct bignum_st;

namespace Engine {

/// A whole number of any size, never negative, over OpenSSL. It does not change, so any thread may use it.
class BigInteger {
public:
    BigInteger(uint64_t value);

    /// Anything but one or more decimal digits is a `FormatError`.
    static BigInteger Parse(std::string_view decimal);

    /// This number to the power `exponent`, modulo `modulus`. A modulus of 0 is an `ArgumentError`.
    BigInteger ModPow(const BigInteger& exponent, const BigInteger& modulus) const;

    std::string ToDecimal() const;

    /// In lower case, without leading zeros.
    std::string ToHex() const;

private:
    explicit BigInteger(std::shared_ptr<const bignum_st> number) : _number(std::move(number)) {}

    std::shared_ptr<const bignum_st> _number;
};

}  // namespace Engine
