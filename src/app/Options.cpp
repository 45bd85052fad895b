/*
 * Turns the command line into an `Options`: CLI11 writes straight into its fields, so an option
 * that is not given keeps its default.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/base/Errors.h"

std::optional<Options> Options::Parse(int argc, char** argv) {
    Options options;
    CLI::App line("Starts the game: consent, update, and then the downloaded game logic.", "tideshell");
    line.add_option("--settings", options.SettingsFile, "Settings that replace the shipped ones")->type_name("FILE");
    line.add_option("--data", options.DataFolder, "Where preferences and caches are kept")->type_name("DIR");
    line.add_option("--scene", options.SceneFile, "Opens this scene in place of the boot scene")->type_name("FILE");
    line.add_flag("--headless", options.Headless, "Draws without a display, and plays sound in silence");
    line.add_option("--script", options.ScriptFile, "Steps that stand in for the user")->type_name("FILE");

    try {
        line.parse(argc, argv);
    } catch (const CLI::CallForHelp& request) {
        // Prints the help. `CallForHelp` is itself a `ParseError`, so it has to be caught first,
        // or asking for help would be reported as a bad option.
        line.exit(request);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw Engine::ArgumentError(std::string(error.what()) + "; see --help");
    }
    return options;
}
