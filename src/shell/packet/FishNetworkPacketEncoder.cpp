/*
 * Turns outgoing packets into frames on the ring buffer, and switches the session to new secrets
 * when a "bind_user" packet asks for them. OnProcess sends JSON packets through WriteJsonPacket
 * and the rest through WriteVerifyPacket; both finish their checks and encoding before they touch
 * the ring, so a refused packet leaves nothing there. For JSON, PreProcessBindUser draws the
 * secrets into _encrySeed and _encryToken, and PostProcessBindUser moves them into the shared
 * session once the frame is written. Nothing can be sent until the seed is other than 0.
 */
#include "shell/packet/FishNetworkPacketEncoder.h"

#include <cmath>
#include <utility>

#include "engine/base/Errors.h"
#include "shell/core/UtilityEncode.h"
#include "shell/packet/FishPacketAESHelper.h"
#include "shell/packet/FishPacketEncodeHelper.h"
#include "shell/packet/FishPacketXOHelper.h"

using namespace Engine;

namespace Fish {

namespace {

constexpr int BindSeed = 1;
constexpr int BindToken = 2;

std::string FullClassName(const INetworkPacket* packet) {
    if (!packet) return "null";
    std::string name = Demangle(typeid(*packet).name());
    for (size_t scope = 0; (scope = name.find("::", scope)) != name.npos;) {
        name.replace(scope, 2, ".");
    }
    return name;
}

std::string ShortClassName(const INetworkPacket& packet) {
    const std::string name = FullClassName(&packet);
    // Without a dot, rfind answers npos, and npos + 1 wraps to 0, so the whole name is returned.
    return name.substr(name.rfind('.') + 1);
}

/// Only the two lowest bits are of use.
int64_t ReadBindFlag(const Json& params) {
    const auto flag = params.find("bind_flag");
    if (flag == params.end()) return 0;
    if (flag->is_number_integer()) return flag->get<int64_t>();
    if (!flag->is_number() || !std::isfinite(flag->get<double>())) {
        throw FormatError("The \"bind_flag\" of \"bind_user\" must be a number");
    }
    // The remainder keeps the two low bits and brings a huge value into the range of the cast: 6.0
    // gives 2, a token only, and 5.5 gives 1, a seed only.
    return static_cast<int64_t>(std::fmod(flag->get<double>(), 4));
}

void AddParam(Json& params, const std::string& name, Json value) {
    if (params.contains(name)) {
        throw ArgumentError(fmt::format("Leave \"{}\" out of \"bind_user\": the encoder adds it", name));
    }
    params[name] = std::move(value);
}

}  // namespace

void FishNetworkPacketEncoder::OnCreate(IPacketChannel&, PacketErrorHandler handleError, int packetBodyMaxSize) {
    // The lower limit is the size of a catch frame, because verify packets are encoded into
    // _byteBuffer too.
    FishPacketFormat::CheckBodyLimit(packetBodyMaxSize, FishPacketFormat::CatchFrameSize);
    _handleError = std::move(handleError);
    _packetBodyMaxSize = packetBodyMaxSize;
    _byteBuffer.resize(packetBodyMaxSize);
}

bool FishNetworkPacketEncoder::OnProcess(RingBuffer& ringBuffer, PacketPtr targetPacket) {
    // This check comes before the null check, so the packet may still be null here; FullClassName
    // then answers "null".
    if (FishPacketXOHelper::Seed() == 0) {
        _handleError(true, fmt::format("The encode packet seed is invalid : {0}", FullClassName(targetPacket.get())));
        return false;
    }
    if (!targetPacket) {
        _handleError(false, "The encode packet is null");
        return false;
    }
    if (auto* json = dynamic_cast<FishNetworkSendPacket*>(targetPacket.get()))
        return WriteJsonPacket(ringBuffer, *json);
    WriteVerifyPacket(ringBuffer, std::move(targetPacket));
    return true;
}

bool FishNetworkPacketEncoder::WriteJsonPacket(RingBuffer& ring, FishNetworkSendPacket& packet) {
    if (!packet.JsonObject.is_object()) {
        _handleError(false, fmt::format("The encode packet JsonObject field is null : {0}", FullClassName(&packet)));
        return false;
    }
    // The secrets must be in the JSON before it becomes text, and the size check below then counts
    // them too.
    PreProcessBindUser(packet);
    const std::string text = WriteJson(packet.JsonObject);
    if (std::cmp_greater(text.size(), _packetBodyMaxSize)) {
        _handleError(false, fmt::format("The encode packet {0} body size is larger than {1}", FullClassName(&packet),
                                        _packetBodyMaxSize));
        return false;
    }

    const int length = static_cast<int>(text.size());
    std::array<uint8_t, PacketHeaderMaxSize> header;
    FishPacketEncodeHelper::EncodeHeaderNumber(length, header, 0);
    std::ranges::copy(text, _byteBuffer.begin());
    // The body is scrambled before PostProcessBindUser changes the session, because the server
    // learns the new secrets from this very packet. The header lies outside the scrambled range.
    FishPacketXOHelper::XorEncodeing(_byteBuffer, 0, length);
    ring.Write(header);
    ring.Write(std::span(_byteBuffer).first(length));
    PostProcessBindUser();
    return true;
}

void FishNetworkPacketEncoder::WriteVerifyPacket(RingBuffer& ring, PacketPtr packet) {
    const int size = EncodeVerify(*packet);
    // EncodeVerify throws for a type it does not know, so only a fire or catch packet reaches this
    // cast. Ownership passes to the pool; the frame is already in _byteBuffer and no longer needs
    // the packet.
    ConcurrentPool::Release(std::unique_ptr<IPoolObject>(static_cast<FishVerifyPacket*>(packet.release())));
    ring.Write(std::span(_byteBuffer).first(size));
}

int FishNetworkPacketEncoder::EncodeVerify(const INetworkPacket& packet) {
    if (const auto* fire = dynamic_cast<const FishNetworkFireVerifyPacket*>(&packet)) {
        return FishPacketEncodeHelper::EncodeFireVerify(_byteBuffer, 0, fire->UserID, fire->TableId, fire->SeatId,
                                                        fire->WeaponId, fire->X, fire->Y, fire->BulletId);
    }
    // Both catch commands share one layout and differ only in the command number.
    const auto encodeCatch = [this](const FishCatchPacket& hit, int cmd) {
        return FishPacketEncodeHelper::EncodeCatchVerify(_byteBuffer, 0, hit.UserID, hit.TableId, hit.SeatId,
                                                         hit.BulletId, hit.WeaponId, hit.FishId, hit.Dirx, hit.Diry,
                                                         cmd);
    };
    if (const auto* hit = dynamic_cast<const FishNetworkCatchVerifyPacket*>(&packet)) {
        return encodeCatch(*hit, FishPacketFormat::CMD_CATCH_VERIFY);
    }
    if (const auto* hit = dynamic_cast<const FishNetworkCatchVerify2Packet*>(&packet)) {
        return encodeCatch(*hit, FishPacketFormat::CMD_CATCH_VERIFY2);
    }
    throw NotImplementedError(ShortClassName(packet));
}

void FishNetworkPacketEncoder::PreProcessBindUser(FishNetworkSendPacket& packet) {
    // What a refused packet left here never reached the server, so this packet must not switch to it.
    _encrySeed = 0;
    _encryToken.clear();

    Json& message = packet.JsonObject;
    // Any other packet leaves with both fields cleared, so PostProcessBindUser changes nothing for
    // it.
    if (const auto cmd = message.find("cmd"); cmd == message.end() || *cmd != "bind_user") return;
    const auto params = message.find("params");
    if (params == message.end() || !params->is_object()) throw FormatError("\"bind_user\" needs a \"params\" object");

    const int64_t flag = ReadBindFlag(*params);
    if (flag & BindSeed) {
        // The seed waits in the field until the packet is written. CreateSeed starts at 65,534, so
        // 0 is free to mean none.
        _encrySeed = FishPacketAESHelper::CreateSeed();
        AddParam(*params, "encrypt_data", FishPacketAESHelper::EncryptBigInteger(_encrySeed));
        AddParam(*params, "encrypt_key", FishPacketAESHelper::AESKeyID);
    }
    if (flag & BindToken) {
        // Two halves of 24 to 31 digits make 48 to 62 digits, at most 248 bits. That is far below
        // the modulus, so the number is not reduced before it is encrypted.
        _encryToken = FishPacketAESHelper::CreateUUID() + FishPacketAESHelper::CreateUUID();
        AddParam(*params, "encrypt_token", FishPacketAESHelper::EncryptHexNumber(_encryToken));
    }
}

void FishNetworkPacketEncoder::PostProcessBindUser() {
    // Taking the values out also empties the fields, so a secret is applied once.
    const int32_t seed = std::exchange(_encrySeed, 0);
    FishPacketSession::Key key;
    if (const std::string token = std::exchange(_encryToken, {}); !token.empty()) {
        // The key is derived from the token's decimal form, not from its hexadecimal text. It is
        // built before Change is called, which leaves only assignments to the callback.
        key = std::make_shared<const Bytes>(
            ToBytes(UtilityEncode::DesNicaiAndBase64(FishPacketAESHelper::HexToDecimalString(token))));
    }
    FishPacketSession::Change([&](FishPacketSession& session) {
        if (seed != 0) session.Seed = seed;
        // Both directions share one key object. A "bind_user" that asked only for a seed keeps the
        // keys as they were.
        if (key) session.SendKey = session.RecvKey = key;
    });
}

}  // namespace Fish
