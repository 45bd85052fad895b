/*
 * Builds the boot road's messages and sends them on the message bus. Each SendEvent fills a fresh
 * message from its arguments and passes it to Send, so callers need not know the message's fields.
 * No state is kept between calls.
 */
#include "shell/boot/BootEvents.h"

using Engine::MessageBus::Send;

// The string comes by value and is moved on, so a caller that passes a temporary pays for no copy.
void PrivacyEventDefine::ShowNormalPrivacy::SendEvent(std::string privacyVersion) {
    ShowNormalPrivacy message;
    message.PrivacyVersion = std::move(privacyVersion);
    Send(message);
}

void PrivacyEventDefine::ShowUpdatePrivacy::SendEvent(std::string privacyVersion) {
    ShowUpdatePrivacy message;
    message.PrivacyVersion = std::move(privacyVersion);
    Send(message);
}

void ResourceEventDefine::StepsChange::SendEvent(std::string currentNode) {
    StepsChange message;
    message.CurrentNode = std::move(currentNode);
    Send(message);
}

void ResourceEventDefine::FoundNewApp::SendEvent(bool forceInstall, std::string installURL) {
    FoundNewApp message;
    message.ForceInstall = forceInstall;
    message.InstallURL = std::move(installURL);
    Send(message);
}

// The size has 64 bits because an update of 3,000,000,000 bytes would exceed the 2,147,483,647 of
// a 32-bit int.
void ResourceEventDefine::FoundUpdateFiles::SendEvent(int totalCount, int64_t totalSizeBytes) {
    FoundUpdateFiles message;
    message.TotalCount = totalCount;
    message.TotalSizeBytes = totalSizeBytes;
    Send(message);
}

// Takes the counts and sizes over one by one, so listeners depend on this message and not on the
// downloader's type.
void ResourceEventDefine::DownloadProgress::SendEvent(const Engine::DownloadUpdateData& updateData) {
    DownloadProgress message;
    message.TotalDownloadCount = updateData.TotalDownloadCount;
    message.CurrentDownloadCount = updateData.CurrentDownloadCount;
    message.TotalDownloadSizeBytes = updateData.TotalDownloadBytes;
    message.CurrentDownloadSizeBytes = updateData.CurrentDownloadBytes;
    Send(message);
}

void ResourceEventDefine::WebFileDownloadFailed::SendEvent(const Engine::DownloadErrorData& errorData) {
    WebFileDownloadFailed message;
    message.FileName = errorData.FileName;
    message.Error = errorData.ErrorInfo;
    Send(message);
}

void ResourceEventDefine::ClearCacheProgress::SendEvent(int progress) {
    ClearCacheProgress message;
    message.Progress = progress;
    Send(message);
}
