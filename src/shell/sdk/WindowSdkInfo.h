#pragma once

#include <mutex>
#include <string>

/// The result of the desktop login. Any thread: the SDK library writes it on one of its own, and a login changes all
/// its fields at once, so that no reader sees half of one login and half of another.
class WindowSdkInfo {
public:
    struct Login {
        std::string loginType, loginName, userName, userId, authYId, userToken;
    };

    static WindowSdkInfo& instance();

    /// All fields, as one login left them.
    Login Read() const;
    /// Replaces all fields.
    void Write(Login login);

    std::string loginType() const { return Read().loginType; }
    std::string loginName() const { return Read().loginName; }
    std::string userName() const { return Read().userName; }
    std::string userId() const { return Read().userId; }
    std::string authYId() const { return Read().authYId; }
    std::string userToken() const { return Read().userToken; }

    void SetLoginType(std::string text) { Change(&Login::loginType, std::move(text)); }
    void SetLoginName(std::string text) { Change(&Login::loginName, std::move(text)); }
    void SetUserName(std::string text) { Change(&Login::userName, std::move(text)); }
    void SetUserId(std::string text) { Change(&Login::userId, std::move(text)); }
    void SetAuthYId(std::string text) { Change(&Login::authYId, std::move(text)); }
    void SetUserToken(std::string text) { Change(&Login::userToken, std::move(text)); }

private:
    WindowSdkInfo() = default;

    void Change(std::string Login::*field, std::string text);

    mutable std::mutex _mutex;
    Login _login;
};
