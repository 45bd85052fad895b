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

/// The library's own ELF header, as loaded: a module runs only in a process of this kind.
const auto& OwnHeader() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&ModuleLoader::Check), &info) || !info.dli_fbase) {
        throw IoError("cannot find the library's own ELF header");
    }
    return *static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
}

void CheckKind(ByteView image) {
    const auto header = ReadAt<ElfW(Ehdr)>(image, 0);
    const ElfW(Ehdr)& own = OwnHeader();
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] || header.e_ident[EI_DATA] != own.e_ident[EI_DATA] ||
        header.e_machine != own.e_machine) {
        throw FormatError(
            fmt::format("it was built for another kind of machine (ELF machine {}, class {}, data {}), "
                        "and this SDK builds for machine {}, class {}, data {}",
                        header.e_machine, header.e_ident[EI_CLASS], header.e_ident[EI_DATA], own.e_machine,
                        own.e_ident[EI_CLASS], own.e_ident[EI_DATA]));
    }
    if (header.e_type != ET_DYN) {
        throw FormatError(fmt::format("it is an ELF file of type {}, and no shared object", header.e_type));
    }
}

/// Only the symbols of the dynamic table are what the system's loader can find.
bool Exports(ByteView image, std::string_view name) {
    const auto header = ReadAt<ElfW(Ehdr)>(image, 0);
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const auto section = ReadAt<ElfW(Shdr)>(image, header.e_shoff + i * sizeof(ElfW(Shdr)));
        if (section.sh_type != SHT_DYNSYM || section.sh_entsize != sizeof(ElfW(Sym))) continue;
        const auto strings = ReadAt<ElfW(Shdr)>(image, header.e_shoff + section.sh_link * sizeof(ElfW(Shdr)));
        const std::string_view names = AsText(Slice(image, strings.sh_offset, strings.sh_size));
        for (uint64_t at = 0; at + sizeof(ElfW(Sym)) <= section.sh_size; at += sizeof(ElfW(Sym))) {
            const auto symbol = ReadAt<ElfW(Sym)>(image, section.sh_offset + at);
            if (symbol.st_name >= names.size() || symbol.st_shndx == SHN_UNDEF ||
                ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT) {
                continue;
            }
            if (names.substr(symbol.st_name, names.find('\0', symbol.st_name) - symbol.st_name) == name) return true;
        }
    }
    return false;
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

void ModuleLoader::Check(ByteView image) {
    if (!AsText(image).starts_with(ELFMAG)) throw FormatError("it is no shared object");
    CheckKind(image);
    CheckNote(StatedNote(image));
    if (!Exports(image, ModuleAbi::EntryName)) {
        throw FormatError(
            fmt::format("it does not export {}, which the app calls: build it with "
                        "tideshell_add_game_module, and leave that function visible",
                        ModuleAbi::EntryName));
    }
}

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
