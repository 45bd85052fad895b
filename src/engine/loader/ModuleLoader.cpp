#include "engine/loader/ModuleLoader.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/base/CHandle.h"
#include "engine/base/Log.h"
#include "engine/loader/ModuleAbi.h"

namespace Engine {
namespace {

ByteView Slice(ByteView image, uint64_t offset, uint64_t size) {
    if (offset > image.size() || size > image.size() - offset) throw FormatError("it is cut short");
    return image.subspan(offset, size);
}

template <class T>
T ReadAt(ByteView image, uint64_t offset) {
    T value;
    std::memcpy(static_cast<void*>(&value), Slice(image, offset, sizeof value).data(), sizeof value);
    return value;
}

std::optional<uint32_t> VersionInNotes(ByteView notes) {
    static constexpr ModuleAbi::Note model;
    const std::string_view head(reinterpret_cast<const char*>(&model), offsetof(ModuleAbi::Note, AbiVersion));
    const size_t at = AsText(notes).find(head);
    return at == head.npos ? std::nullopt : std::optional(ReadAt<ModuleAbi::Note>(notes, at).AbiVersion);
}

/// Also makes sure that every segment is there, since the system's loader would crash on one that is cut short.
uint32_t StatedVersion(ByteView image) {
    if (!AsText(image).starts_with(ELFMAG)) throw FormatError("it is no shared object");
    const auto header = ReadAt<ElfW(Ehdr)>(image, 0);

    std::optional<uint32_t> version;
    for (size_t i = 0; i < header.e_phnum; ++i) {
        const auto segment = ReadAt<ElfW(Phdr)>(image, header.e_phoff + i * sizeof(ElfW(Phdr)));
        const ByteView content = Slice(image, segment.p_offset, segment.p_filesz);
        if (segment.p_type == PT_NOTE && !version) version = VersionInNotes(content);
    }
    if (!version) throw FormatError("it was not built with tideshell_add_game_module");
    return *version;
}

void* Open(ByteView image) {
    CHandle<FILE, fclose> file(fdopen(memfd_create("game-module", MFD_CLOEXEC), "wb"));
    if (!file || fwrite(image.data(), image.size(), 1, file.get()) != 1 || fflush(file.get()) != 0) {
        throw IoError(std::generic_category().message(errno));
    }
    void* library = dlopen(fmt::format("/proc/self/fd/{}", fileno(file.get())).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw FormatError(dlerror());

    // The system knows a library by its path: were this descriptor used again, the next module would be this one.
    std::ignore = file.release();
    return library;
}

}  // namespace

const TypeRegistry* ModuleLoader::Load(ByteView image) try {
    if (const uint32_t version = StatedVersion(image); version != ModuleAbi::Version) {
        throw FormatError(
            fmt::format("it was built for ABI version {}, and this app has version {}", version, ModuleAbi::Version));
    }
    const auto entry = reinterpret_cast<ModuleAbi::Entry*>(dlsym(Open(image), ModuleAbi::EntryName));
    const TypeRegistration* types = nullptr;
    if (!entry || !entry(ModuleAbi::Version, &types)) throw FormatError("it has no entry point for this app");
    return &TypeRegistry::AddModule(types);
} catch (const Error& error) {
    Log::Error(fmt::format("The game module cannot be loaded: {}", error.what()));
    return nullptr;
}

}  // namespace Engine
