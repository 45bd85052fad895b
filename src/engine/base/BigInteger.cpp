/*
 * Keeps whole numbers as OpenSSL `BIGNUM`s that are not changed once wrapped: each operation makes
 * a new one. `Own` and `TakeText` take over what OpenSSL allocates and turn a null result into
 * `std::bad_alloc`.
 */
#include "engine/base/BigInteger.h"

#include <openssl/bn.h>

#include "engine/base/CHandle.h"
#include "engine/base/Errors.h"
#include "engine/base/Text.h"

namespace Engine {
namespace {

std::shared_ptr<BIGNUM> Own(BIGNUM* number) {
    if (!number) throw std::bad_alloc();
    // Copies of a `BigInteger` share the number, and the last to go wipes its memory as it frees
    // it.
    return {number, BN_clear_free};
}

std::string TakeText(char* text) {
    if (!text) throw std::bad_alloc();
    std::string copy = text;
    OPENSSL_free(text);
    return copy;
}

}  // namespace

BigInteger::BigInteger(uint64_t value) : BigInteger(Parse(std::to_string(value))) {}

BigInteger BigInteger::Parse(std::string_view decimal) {
    // Checked first because `BN_dec2bn` would accept a minus sign and stop quietly at the first
    // character that is no digit.
    if (decimal.empty() || decimal.find_first_not_of("0123456789") != decimal.npos) {
        throw FormatError("A big number must consist of decimal digits");
    }
    // A null pointer makes `BN_dec2bn` allocate the number.
    BIGNUM* number = nullptr;
    BN_dec2bn(&number, std::string(decimal).c_str());
    return BigInteger(Own(number));
}

BigInteger BigInteger::ModPow(const BigInteger& exponent, const BigInteger& modulus) const {
    if (BN_is_zero(modulus._number.get())) throw ArgumentError("A modulus must not be 0");
    const auto result = Own(BN_new());
    const CHandle<BN_CTX, BN_CTX_free> context(BN_CTX_new());
    if (!context ||
        !BN_mod_exp(result.get(), _number.get(), exponent._number.get(), modulus._number.get(), context.get())) {
        throw Error("OpenSSL failed to compute a modular power");
    }
    return BigInteger(result);
}

std::string BigInteger::ToDecimal() const {
    return TakeText(BN_bn2dec(_number.get()));
}

std::string BigInteger::ToHex() const {
    // OpenSSL writes whole bytes.
    const std::string digits = ToLower(TakeText(BN_bn2hex(_number.get())));
    // 2748 arrives as "0abc" and leaves as "abc"; the size check keeps a lone "0".
    return digits.size() > 1 && digits[0] == '0' ? digits.substr(1) : digits;
}

}  // namespace Engine
