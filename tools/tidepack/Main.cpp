/*
 * Turns the command line into a `Job`, hands it to `Pack` and prints the totals that come back.
 * The settings are loaded before the bundle key and the public key are read from them. A standard
 * exception from parsing, reading or packing ends as one line on stderr and a failing exit code,
 * without totals.
 */
#include <CLI/CLI.hpp>

#include "engine/assets/ContentSettings.h"
#include "engine/assets/Signature.h"
#include "engine/base/Settings.h"
#include "tidepack/Packer.h"

using namespace Engine;

namespace {

constexpr int FailureExitCode = 2;

// Signs a probe text with the private key and verifies it with the public one. A mismatch only
// warns, and packing goes on.
void WarnOfForeignKey(const std::string& privateKey) {
    const std::string publicKey = ContentSettings::PublicKey();
    if (publicKey.empty() || Signature::Verify(Signature::Sign("", privateKey), publicKey)) return;
    fmt::print(stderr, "tidepack: the key does not fit content.publicKey, so the app will refuse these manifests\n");
}

}  // namespace

int main(int argc, char** argv) {
    Tidepack::Job job;
    Path settingsFile;
    Path keyFile;
    CLI::App options("Packs content into the static files that a web server offers as one platform folder.",
                     "tidepack");
    options.add_option("CONTENT", job.Content, "The folder with packages.json")->required();
    options.add_option("OUT", job.Out, "The folder to write into")->required();
    options.add_option("--settings", settingsFile, "The app's settings, for content.bundleKey")->required();
    options.add_option("--key", keyFile, "The private Ed25519 key that signs the manifests, as PEM")->required();
    options.add_option("--version", job.Version, "The version to give the packages")->required();
    options.add_option("--module", job.Module,
                       "The game module, such as the file that tideshell_add_game_module builds, to pack as "
                       "FishPackage's Assets/GameRes/Game/game_data.bytes");
    options.add_flag("--force", job.Overwrite,
                     "Pack a version again that OUT holds already, changing it under players who have fetched it");

    try {
        options.parse(argc, argv);
        Settings::Load(settingsFile);
        job.PrivateKey = Files::ReadText(keyFile);
        job.BundleKey = ContentSettings::BundleKey();
        WarnOfForeignKey(job.PrivateKey);
        fmt::print("{}", Tidepack::Pack(job));
        return 0;
    } catch (const CLI::Success& help) {
        // A call for help arrives as an exception too, and `exit` prints it and answers 0. This
        // handler has to stand first, since `CLI::Success` is a `std::exception` as well.
        return options.exit(help);
    } catch (const std::exception& error) {
        fmt::print(stderr, "tidepack: {}\n", error.what());
        return FailureExitCode;
    }
}
