#pragma once

#include <string>
#include <string_view>

/// Signed texts: a first line with the Ed25519 signature of all that follows it. Keys are PEM texts, and one of another
/// kind is a `FormatError`. Any thread.
namespace Engine::Signature {

std::string Sign(std::string_view text, std::string_view privateKey);

/// Whether the text was signed with the private half of `publicKey`.
bool Verify(std::string_view signedText, std::string_view publicKey);

/// The text without its signature.
std::string_view Strip(std::string_view signedText);

bool IsPublicKey(std::string_view publicKey);

}  // namespace Engine::Signature
