#pragma once

#include <mutex>
#include <string>

/// The result of the desktop login. Any thread: the SDK library writes it on one of its own.
class WindowSdkInfo {
public:
    static WindowSdkInfo& instance();

    std::string loginType() const { return Read(_loginType); }
    std::string loginName() const { return Read(_loginName); }
    std::string userName() const { return Read(_userName); }
    std::string userId() const { return Read(_userId); }
    std::string authYId() const { return Read(_authYId); }
    std::string userToken() const { return Read(_userToken); }

    void SetLoginType(std::string text) { Write(_loginType, std::move(text)); }
    void SetLoginName(std::string text) { Write(_loginName, std::move(text)); }
    void SetUserName(std::string text) { Write(_userName, std::move(text)); }
    void SetUserId(std::string text) { Write(_userId, std::move(text)); }
    void SetAuthYId(std::string text) { Write(_authYId, std::move(text)); }
    void SetUserToken(std::string text) { Write(_userToken, std::move(text)); }

private:
    WindowSdkInfo() = default;

    std::string Read(const std::string& field) const;
    void Write(std::string& field, std::string text);

    mutable std::mutex _mutex;
    std::string _loginType;
    std::string _loginName;
    std::string _userName;
    std::string _userId;
    std::string _authYId;
    std::string _userToken;
};
