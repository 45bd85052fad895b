#include "engine/loader/ModuleLoader.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/base/CHandle.h"
#include "engine/loader/ModuleAbi.h"
#include "engine/plugins/CrashAgent.h"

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

/// The note is found by its type and name, so that one of an older layout still tells its version.
std::optional<ModuleAbi::Note> NoteIn(ByteView notes) {
    static constexpr ModuleAbi::Note model;
    constexpr size_t start = offsetof(ModuleAbi::Note, Type);
    const std::string_view head(reinterpret_cast<const char*>(&model) + start,
                                offsetof(ModuleAbi::Note, AbiVersion) - start);
    const size_t at = AsText(notes).find(head);
    if (at == head.npos || at < start) return std::nullopt;

    ModuleAbi::Note note;
    note.ContentSize = ReadAt<uint32_t>(notes, at - start + offsetof(ModuleAbi::Note, ContentSize));
    note.AbiVersion = ReadAt<uint32_t>(notes, at - start + offsetof(ModuleAbi::Note, AbiVersion));
    if (note.ContentSize < model.ContentSize) {
        note.Headers = {};
    } else {
        note.Headers = ReadAt<decltype(note.Headers)>(notes, at - start + offsetof(ModuleAbi::Note, Headers));
    }
    return note;
}

/// Also makes sure that every segment is there, since the system's loader would crash on one that is cut short.
ModuleAbi::Note StatedNote(ByteView image) {
    if (!AsText(image).starts_with(ELFMAG)) throw FormatError("it is no shared object");
    const auto header = ReadAt<ElfW(Ehdr)>(image, 0);

    std::optional<ModuleAbi::Note> note;
    for (size_t i = 0; i < header.e_phnum; ++i) {
        const auto segment = ReadAt<ElfW(Phdr)>(image, header.e_phoff + i * sizeof(ElfW(Phdr)));
        const ByteView content = Slice(image, segment.p_offset, segment.p_filesz);
        if (segment.p_type == PT_NOTE && !note) note = NoteIn(content);
    }
    if (!note) throw FormatError("it was not built with tideshell_add_game_module");
    return *note;
}

/// Two releases of one ABI version may still differ in the layout of a class, so the version alone cannot decide.
void CheckNote(const ModuleAbi::Note& note) {
    if (note.AbiVersion != ModuleAbi::Version) {
        throw FormatError(fmt::format("it was built for ABI version {}, and this app has version {}", note.AbiVersion,
                                      ModuleAbi::Version));
    }
    if (note.Headers != ModuleAbi::HeaderDigest) {
        throw FormatError("it was built against other headers than this app's: rebuild it against this app's SDK");
    }
}

void* Open(ByteView image) {
    CHandle<FILE, fclose> file(fdopen(memfd_create("game-module", MFD_CLOEXEC), "wb"));
    if (!file || fwrite(image.data(), image.size(), 1, file.get()) != 1 || fflush(file.get()) != 0) {
        throw IoError(std::generic_category().message(errno));
    }
    const std::string path = fmt::format("/proc/self/fd/{}", fileno(file.get()));
    CrashAgent::NameLibrary(path, "the game module");  // Before its static initialisers run.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) throw FormatError(dlerror());

    // The system knows a library by its path: were this descriptor used again, the next module would be this one.
    std::ignore = file.release();
    return library;
}

}  // namespace

const TypeRegistry& ModuleLoader::Load(ByteView image) try {
    CheckNote(StatedNote(image));
    const auto entry = reinterpret_cast<ModuleAbi::Entry*>(dlsym(Open(image), ModuleAbi::EntryName));
    const TypeRegistration* types = nullptr;
    if (!entry || !entry(ModuleAbi::Version, &types)) throw FormatError("it has no entry point for this app");
    return TypeRegistry::AddModule(types);
} catch (const Error& error) {
    throw LoadError(fmt::format("the game module cannot be loaded: {}", error.what()));
}

}  // namespace Engine
