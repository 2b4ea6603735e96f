#include "transfer/download_plan.h"

#include "core/common/error.h"

#include <QFile>

namespace brisowell::transfer {

DownloadOptions OptionsFromSettings(const Settings& settings, const ProxyChoice& proxy)
{
    DownloadOptions o;
    o.remoteURL = settings.RemoteURL;
    o.remotePath = settings.RemotePath;
    o.remoteName = settings.RemoteName.empty() ? std::string(kDefaultRemoteName) : settings.RemoteName;
    o.caFile = settings.CAFile;
    o.proxy = proxy;
    o.timeoutSeconds = settings.Timeout;
    o.maxBytes = settings.MaxSize;
    return o;
}

DownloadPlan PlanDownload(const DownloadOptions& options, const ObservationTexts& time,
                          const std::string& localFolder, const Catalog& catalog)
{
    const CatalogDownload& d = catalog.download;
    auto fail = [](const std::string& text) -> DownloadPlan { throw CoreError(text); };
    const auto remoteName = RemoteFileName(options.remoteName, time.year, time.month, time.day, time.hour);
    if (!remoteName)
        return fail(FormatMessage(d.msgBadRemoteName, {options.remoteName}));

    DownloadPlan plan;
    plan.fetchFileName = FetchFileName(time.year, time.month, time.day, time.hour);
    plan.address = options.remoteURL + options.remotePath + *remoteName;
    if (!ParseFetchAddress(plan.address))
        return fail(FormatMessage(d.msgBadAddress, {plan.address}));
    const QUrl url(QString::fromStdString(plan.address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return fail(FormatMessage(d.msgBadAddress, {plan.address}));

    TransferRequest& r = plan.request;
    r.url = url;
    r.localPath = QString::fromStdString(localFolder + "/" + plan.fetchFileName);
    if (options.proxy.useProxy)
        r.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(options.proxy.host),
                                options.proxy.port);
    if (!options.caFile.empty()) {
        QFile file(QString::fromStdString(options.caFile));
        if (file.open(QIODevice::ReadOnly) && file.size() <= 16 * 1024 * 1024)
            r.extraCaCertificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
        if (r.extraCaCertificates.isEmpty())
            return fail(FormatMessage(d.msgBadCaFile, {options.caFile}));
    }
    r.timeoutSeconds = options.timeoutSeconds > 0 ? options.timeoutSeconds : kDefaultTimeoutSeconds;
    r.maxBytes = options.maxBytes > 0 ? options.maxBytes : kDefaultMaxSizeBytes;
    return plan;
}

} // namespace brisowell::transfer
