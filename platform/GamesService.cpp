/*
 * Holds the process-wide games service and translates its status codes to and from the names used
 * in the services profile. Both translations walk one table, so a new status needs its row there
 * to work in either direction.
 */
#include "platform/GamesService.h"

#include <array>
#include <utility>

namespace {
// The static is built on first use, so callers do not depend on the start order of other sources.
std::shared_ptr<GamesService>& Installed() {
    static std::shared_ptr<GamesService> service;
    return service;
}
constexpr std::array<std::pair<GamesServiceStatus, const char*>, 7> kNames{{
    {GamesServiceStatus::Success, "Success"},
    {GamesServiceStatus::InternalError, "InternalError"},
    {GamesServiceStatus::NetworkError, "NetworkError"},
    {GamesServiceStatus::NotAuthenticated, "NotAuthenticated"},
    {GamesServiceStatus::TimeoutError, "TimeoutError"},
    {GamesServiceStatus::ConflictError, "ConflictError"},
    {GamesServiceStatus::NotFound, "NotFound"},
}};
}  // namespace

const char* GamesServiceStatusName(GamesServiceStatus status) {
    for (const auto& [value, name] : kNames) {
        if (value == status) return name;
    }
    // A status without a row reads as an internal error.
    return "InternalError";
}

bool ParseGamesServiceStatus(const std::string& text, GamesServiceStatus& out) {
    for (const auto& [value, name] : kNames) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    // On an unknown name the caller's value is left untouched.
    return false;
}

GamesService* GamesService::Current() { return Installed().get(); }
// Holding this copy keeps the service alive even after SetCurrent replaces it; the plain pointer
// from Current does not.
std::shared_ptr<GamesService> GamesService::CurrentShared() { return Installed(); }
void GamesService::SetCurrent(std::shared_ptr<GamesService> service) { Installed() = std::move(service); }
