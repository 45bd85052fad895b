/*
 * Plays the server's side of one connection: it sends a seed, then reads messages and passes each
 * to the binary or the JSON handler until the client hangs up. Answers go through `Send`, which
 * compresses and scrambles them; the seed and the heartbeats go out as they are. Gold, bullets in
 * flight and the wire's seed and key last for the whole session.
 */
#include "GameSession.h"

#include <random>

#include "engine/base/Errors.h"
#include "engine/base/Text.h"

using namespace Engine;

namespace {

// A header that announces an empty body, so there is nothing to compress or scramble.
constexpr std::string_view Heartbeat = "0000";

std::string BigEndian(uint64_t number, int size) {
    std::string bytes;
    while (size-- > 0) {
        // Highest byte first: 0x1234 in two bytes is shifted by 8 and then by 0, giving 12 and 34.
        bytes += static_cast<char>(number >> 8 * size);
    }
    return bytes;
}

std::string Binary(int command) {
    return "$fs" + BigEndian(command, 1);
}

}  // namespace

void GameSession::Run() {
    std::random_device random;
    // A random seed is never 0 and fits the four hexadecimal digits in which it is sent.
    _wire.Seed = _options.FirstSeed != 0 ? _options.FirstSeed : std::uniform_int_distribution(1, 0xFFFF)(random);
    Write(fmt::format("{:04x}", _wire.Seed));

    while (const auto message = ReadMessage()) {
        if (message->starts_with("$fs")) {
            OnBinary(*message);
        } else {
            OnJson(ParseJson(*message, "A client's message"));
        }
    }
}

std::optional<std::string> GameSession::ReadMessage() {
    // The end of the stream counts as input too, so a client that hangs up ends this loop and the
    // read below returns nothing.
    while (!_socket.WaitForInput(_options.HeartbeatInterval)) {
        Write(Heartbeat);
    }
    const auto header = _socket.Read(4);
    if (!header) return std::nullopt;
    // Also keeps out the signs and spaces that `stoul` would accept. Clients must use lower case,
    // although this server's own headers use upper case.
    if (header->find_first_not_of("0123456789abcdef") != header->npos) throw FormatError("A client sent a bad header");
    // A header of "01a4" announces 420 bytes. The body is only unscrambled, because clients do not
    // compress theirs.
    const auto body = _socket.Read(std::stoul(*header, nullptr, 16));
    return body ? std::optional(_wire.Mask(*body)) : std::nullopt;
}

void GameSession::OnJson(const Json& message) {
    const Json& cmd = message.at("cmd");
    if (cmd == "bind_user") {
        BindUser(message.at("params"));
    } else if (cmd == "heart_beat") {
        Write(Heartbeat);
    } else {
        Send(WriteJson({{"cmd", cmd}, {"error", "unknown command"}}));
    }
}

void GameSession::OnBinary(const std::string& message) {
    // The byte after "$fs" is the command. The exact size is checked here so that the handlers can
    // use fixed offsets.
    if (message.size() == 32 && message[3] == 1) {
        Fire(message);
    } else if (message.size() == 34 && (message[3] == 4 || message[3] == 7)) {
        Catch(message, message[3] == 7);
    } else {
        throw FormatError("A client sent an unknown binary message");
    }
}

void GameSession::BindUser(const Json& params) {
    const auto secret = [&](const char* name) { return _key.Decrypt(params.at(name).get<std::string>()); };
    // Bit 1 brings a new seed and bit 2 a new key; 3 brings both.
    const int flag = params.value("bind_flag", 0);
    if (flag & 1) {
        // A value encrypted for another modulus decrypts to a number that will hardly fit 32 bits,
        // so parsing it exposes the wrong key.
        const auto seed = ParseNumber<uint32_t>(secret("encrypt_data"));
        if (!seed || params.at("encrypt_key") != 3) {
            throw FormatError("A client used another key: give it this server's modulus as \"packets.rsaModulus\"");
        }
        _wire.Seed = *seed;
    }
    if (flag & 2) _wire.Key = GameWire::KeyOf(secret("encrypt_token"));
    _bound = true;
    Send(WriteJson({{"cmd", "bind_user"}, {"gold", _gold}}));
}

void GameSession::Fire(const std::string& message) {
    const std::string seat = message.substr(20, 1), weapon = message.substr(21, 2);
    const std::string position = message.substr(23, 8), bullet = message.substr(31, 1);

    // A missing login outranks missing gold. With 1000 gold and no catch, 100 shots are paid for;
    // the next is answered with `NoGold`, a price of 0 and 0 gold.
    const Reason reason = !_bound ? NotBound : _gold < ShotPrice ? NoGold : None;
    const int price = reason == None ? ShotPrice : 0;
    _gold -= price;
    Send(Binary(2) + bullet + weapon + BigEndian(reason, 1) + BigEndian(price, 8) + BigEndian(_gold, 8));
    if (reason != None) return;

    // Only a paid shot gets here. The cast keeps numbers from 128 up from turning negative, so any
    // byte fits the 256 bits.
    _bulletsInFlight.set(static_cast<uint8_t>(bullet[0]));
    Send(Binary(3) + seat + bullet + weapon + position + BigEndian(_gold, 8));
}

void GameSession::Catch(const std::string& message, bool wideCounts) {
    const auto bullet = static_cast<uint8_t>(message[21]);
    if (!_bulletsInFlight[bullet]) {
        const std::string fish = message.substr(24, 2);
        Send(Binary(6) + BigEndian(bullet, 1) + fish + BigEndian(NoSuchBullet, 1));
        return;
    }
    // A bullet pays once: a second catch with it fails until it has been fired again.
    _bulletsInFlight.reset(bullet);
    _gold += CatchReward;

    // Seat, bullet, weapon, fish and direction go back in the order in which they came.
    const std::string items = BigEndian(1, 1) + BigEndian(GoldItem, 2) + BigEndian(CatchReward, wideCounts ? 8 : 4);
    // The echoed part has 14 bytes and the single item 7, or 11 with wide counts, so the answer
    // has 25 or 29 bytes before compression.
    Send(Binary(wideCounts ? 8 : 5) + message.substr(20) + items);
}

void GameSession::Write(std::string_view bytes) const {
    if (!_options.ByteAtATime) return _socket.Write(bytes);
    // The pause keeps the bytes apart; 100 bytes take at least 20 milliseconds.
    for (const char& byte : bytes) {
        _socket.Write({&byte, 1});
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}
