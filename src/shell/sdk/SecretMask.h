#pragma once

#include <string>
#include <string_view>

/// A server's reply as it may be logged: compact JSON with "***" for every member that is named like a token, a
/// password or a key, and for every text that wraps such a member or repeats `knownSecret`. Of a body that is neither
/// an object nor an array nothing is shown but its length, as there is no telling which part of it is secret.
std::string MaskSecrets(std::string_view body, std::string_view knownSecret);
