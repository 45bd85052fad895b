#pragma once

/// Stands in for the Java side of a phone, so that the desktop app runs the same Android bridge without a Java VM.
/// It answers from the `substituteSdk` settings and from this machine, lets every login and check pass, cancels every
/// purchase, and replies with messages to the SDK host. Main thread only.
namespace SubstituteSdk {

/// Makes it the engine's Java bridge. A headless app keeps a clipboard of its own; any other needs SDL's video.
void Install(bool headless);

}  // namespace SubstituteSdk
