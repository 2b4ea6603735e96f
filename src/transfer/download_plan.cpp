/*
 * Turns settings into a checked download request. OptionsFromSettings copies the raw values, and
 * PlanDownload then resolves the file names for the given hour, builds the address and loads the
 * extra certificates. Any failure leaves PlanDownload as a CoreError with a catalog message, so a
 * returned plan has passed all its checks.
 */
#include "transfer/download_plan.h"

#include "core/common/error.h"
#include "core/common/input_file.h"

#include <QSslCertificate>

namespace brisowell::transfer {

// Checks nothing itself: values found bad travel along in badSettings, and PlanDownload refuses
// them.
DownloadOptions OptionsFromSettings(const Settings& settings, const ProxyChoice& proxy)
{
    DownloadOptions o;
    o.remoteURL = settings.RemoteURL;
    o.remotePath = settings.RemotePath;
    o.remoteName = settings.RemoteName.empty() ? std::string(kDefaultRemoteName) : settings.RemoteName;
    o.caFile = settings.CAFile;
    o.proxy = proxy;
    o.timeoutSeconds = settings.Timeout;
    o.maxTimeSeconds = settings.MaxTime;
    o.speedLimit = settings.SpeedLimit;
    o.speedTimeSeconds = settings.SpeedTime;
    o.maxBytes = settings.MaxSize;
    o.badSettings = settings.BadRemoteValues;
    return o;
}

DownloadPlan PlanDownload(const DownloadOptions& options, const ObservationTexts& time,
                          const std::string& localFolder, const Catalog& catalog)
{
    const CatalogDownload& d = catalog.download;
    // Never returns. The DownloadPlan return type only lets callers write "return fail(...)".
    auto fail = [](const std::string& text) -> DownloadPlan { throw CoreError(text); };
    // Only the first bad setting is reported, with its permitted range.
    if (!options.badSettings.empty()) {
        const BadSetting& bad = options.badSettings.front();
        return fail(FormatMessage(d.msgBadSetting, {bad.key, bad.value, std::to_string(bad.min), std::to_string(bad.max)}));
    }
    const auto remoteName = RemoteFileName(options.remoteName, time.year, time.month, time.day, time.hour);
    if (!remoteName)
        return fail(FormatMessage(d.msgBadRemoteName, {options.remoteName}));

    DownloadPlan plan;
    plan.fetchFileName = LocalFileName(*remoteName, time.year, time.month, time.day, time.hour);
    // The parts are joined as they stand, with no slash added, so the settings must contain the
    // separators. The result is therefore parsed as a whole.
    plan.address = options.remoteURL + options.remotePath + *remoteName;
    if (!ParseFetchAddress(plan.address))
        return fail(FormatMessage(d.msgBadAddress, {plan.address}));

    TransferRequest& r = plan.request;
    r.url = plan.address;
    r.localPath = localFolder + "/" + plan.fetchFileName;
    // Without a proxy the request's host and port keep their defaults.
    if (options.proxy.useProxy) {
        r.proxyHost = options.proxy.host;
        r.proxyPort = options.proxy.port;
    }
    if (!options.caFile.empty()) {
        // Through the one reader of outside files: a device or a FIFO named here would
        // otherwise be read without end or wait for a writer.
        try {
            r.extraCaPem = readWholeFile(options.caFile, InputKind::Certificates);
        } catch (const CoreError& e) {
            return fail(FormatMessage(d.msgBadCaFile, {options.caFile}) + "\r\n" + FaultText(e, catalog));
        }
        // A file can be readable and still hold no PEM certificate. The list is then empty, and
        // the plan fails here rather than during the connection.
        if (QSslCertificate::fromData(QByteArray::fromStdString(r.extraCaPem), QSsl::Pem).isEmpty())
            return fail(FormatMessage(d.msgBadCaFile, {options.caFile}));
    }
    r.timeoutSeconds = options.timeoutSeconds;
    r.maxTimeSeconds = options.maxTimeSeconds;
    r.speedLimit = options.speedLimit;
    r.speedTimeSeconds = options.speedTimeSeconds;
    r.maxBytes = options.maxBytes;
    return plan;
}

} // namespace brisowell::transfer
