#pragma once

#include "core/download/fetch_request.h"
#include "core/presentation/catalog.h"
#include "core/shell/settings.h"
#include "transfer/bulletin_transfer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brisowell::transfer {

// The settings a download is made from; the window takes them from Settings, the command
// line lets options replace each of them.
struct DownloadOptions {
    std::string remoteURL;
    std::string remotePath;
    std::string remoteName = std::string(kDefaultRemoteName);
    std::string caFile;
    ProxyChoice proxy;         // the proxy as chosen (ChooseProxy, ProxyFromText)
    int timeoutSeconds = kDefaultTimeoutSeconds;
    int maxTimeSeconds = kDefaultMaxTimeSeconds;
    std::int64_t speedLimit = kDefaultSpeedLimit;
    int speedTimeSeconds = kDefaultSpeedTimeSeconds;
    std::int64_t maxBytes = kDefaultMaxSizeBytes;
    // Settings whose values could not be used, as "Key=value"; a download says so instead
    // of going on with a default the user did not choose.
    std::vector<BadSetting> badSettings;
};

DownloadOptions OptionsFromSettings(const Settings& settings, const ProxyChoice& proxy);

struct DownloadPlan {
    std::string fetchFileName; // YYMMDDHH_syn.wmo (.bufr, .bin for such a remote name): the local name
    std::string address;       // RemoteURL + RemotePath + the archive's name
    TransferRequest request;
};

// The download of one observation time into localFolder. Throws CoreError, with the
// catalog's message, when there is nothing usable to ask for (the address, the name
// pattern, the CA file, a setting out of its range).
DownloadPlan PlanDownload(const DownloadOptions& options, const ObservationTexts& time,
                          const std::string& localFolder, const Catalog& catalog);

} // namespace brisowell::transfer
