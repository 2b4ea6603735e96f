/*
 * Downloads the bulletin file of one observation time and turns the outcome into an exit status.
 * RunFetchCommand parses the options, reads the settings file, lays the given options over the
 * settings, and hands the result to PlanDownload. The planned request then runs in a
 * BulletinTransfer while a local event loop waits for its finished signal. The catalog is loaded
 * twice, because the language may come from the settings, which are read only after the first
 * messages may be needed. On success out receives just the stored path; faults and progress go to
 * err.
 */
#include "cli/fetch_command.h"

#include "core/build_info.h"
#include "core/download/progress.h"
#include "core/shell/settings.h"
#include "core/common/error.h"
#include "core/common/text.h"
#include "transfer/download_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <CLI/CLI.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace brisowell::cli {
namespace {

// Values outside an option's range mean "not given": an empty text, 0 for the numbers that start
// at 1 or higher, and -1 for speedLimit, where 0 is a real choice (no limit). The code below
// relies on this to decide whether the setting is kept.
struct Options {
    std::string lang;
    std::string settings;
    std::string url, path, name, proxy, caFile, dir, time;
    int timeout = 0, maxTime = 0, speedTime = 0;
    long long maxSize = 0;
    long long speedLimit = -1;
    bool latest = false;
};

DateTime utcNow() { return DateTime{static_cast<std::int64_t>(std::time(nullptr))}; }

// The messages' language: --lang, else the settings' Language as the desktop program takes it
// (a code it has no catalog for leaves German), else German.
std::string messageLanguage(const Options& o, const std::string* settingsLanguage)
{
    // A typed language is "de" or "en" by the parser's check, so it can be returned as it is.
    if (!o.lang.empty())
        return o.lang;
    if (settingsLanguage && *settingsLanguage == "en")
        return "en";
    return "de";
}

// Rewrites the progress line in place: blanks cover what a longer line before it left.
class ProgressLine {
public:
    // Holds a reference to the stream, which must outlive it. m_shown starts at 0, so the first
    // text is written without blanks after it.
    explicit ProgressLine(std::ostream& err) : m_err(err) {}
    void show(const std::string& text)
    {
        // The carriage return goes back to the start of the line without ending it. After a text
        // of 40 characters, one of 37 is followed by 3 blanks. m_shown then becomes 37, not 40,
        // because the remainder is already blank.
        m_err << "\r" << text;
        if (text.size() < m_shown)
            m_err << std::string(m_shown - text.size(), ' ');
        m_err << std::flush;
        m_shown = text.size();
    }

private:
    std::ostream& m_err;
    std::size_t m_shown = 0;
};

} // namespace

int RunFetchCommand(int argc, const char* const* argv, const std::string& defaultSettingsFile,
                    const std::string& dataParent, std::ostream& out, std::ostream& err, bool progressToErr)
{
    Options o;
    CLI::App app{"Downloads the bulletin file of one observation time (UTC) into DIR/YYMMDDHH_syn.wmo and "
                 "prints its path. Exit status 0 stored, 4 the server has no such file, 2 any other failure "
                 "(an earlier file of that name stays as it was).",
                 "brisowell-fetch"};
    app.set_version_flag("--version", "brisowell-fetch " + defaultBuildSettings().version);
    app.add_option("--lang", o.lang, "Language of the messages (default: the language of the settings file, else de)")
        ->check(CLI::IsMember({"de", "en"}));
    app.add_option("--settings", o.settings, "Settings file (default: the desktop program's brisowell.ini)");
    app.add_option("--url", o.url, "Archive address, http:// or https:// and the host (setting RemoteURL)");
    app.add_option("--path", o.path, "Folder on the server, beginning and ending with / (setting RemotePath)");
    app.add_option("--name", o.name, "The archive's file name with {YYYY} {YY} {MM} {DD} {HH} "
                                     "(setting RemoteName, default {YY}{MM}{DD}{HH}_syn.wmo)");
    app.add_option("--proxy", o.proxy, "HTTP proxy HOST:PORT (default: the proxy of the settings when on)");
    app.add_option("--ca-file", o.caFile, "PEM file of certificates trusted beside the system's (setting CAFile)");
    app.add_option("--timeout", o.timeout, "Seconds without data that end the download (setting Timeout, "
                                           "1-3600, default 30)")
        ->check(CLI::Range(kTimeoutRange.min, kTimeoutRange.max));
    app.add_option("--max-time", o.maxTime, "Seconds the whole download may take (setting MaxTime, 1-86400, "
                                            "default 600)")
        ->check(CLI::Range(kMaxTimeRange.min, kMaxTimeRange.max));
    // The bounds are cast because CLI::Range needs both of one type, here the long long of the
    // option's field.
    app.add_option("--speed-limit", o.speedLimit, "Bytes a second below which, over --speed-time seconds, the "
                                                  "download ends (setting SpeedLimit, 0 none, default 1000)")
        ->check(CLI::Range(static_cast<long long>(kSpeedLimitRange.min), static_cast<long long>(kSpeedLimitRange.max)));
    app.add_option("--speed-time", o.speedTime, "Seconds the speed is measured over (setting SpeedTime, 1-3600, "
                                                "default 30)")
        ->check(CLI::Range(kSpeedTimeRange.min, kSpeedTimeRange.max));
    app.add_option("--max-size", o.maxSize, "Bytes the file may have (setting MaxSize, 1024-1073741824, "
                                            "default 67108864)")
        ->check(CLI::Range(static_cast<long long>(kMaxSizeRange.min), static_cast<long long>(kMaxSizeRange.max)));
    app.add_option("--dir", o.dir, "Folder to store the file in (default: the data folder, setting LocalPath)");
    auto* time = app.add_option("YYMMDDHH", o.time, "Observation time (UTC)");
    auto* latest = app.add_flag("--latest", o.latest, "The most recent main synoptic hour (00, 06, 12, 18 UTC)");
    time->excludes(latest);
    latest->excludes(time);
    try {
        app.parse(argc, argv);
        // The two exclusions forbid both together but allow neither, so that case is tested by
        // hand. Throwing inside the try block gives it the same output and status as the parser's
        // own faults.
        if (o.time.empty() && !o.latest)
            throw CLI::RequiredError("YYMMDDHH or --latest");
    } catch (const CLI::ParseError& e) {
        // Help and version arrive here as well, with code 0; any other code becomes kFetchFault.
        const int code = app.exit(e, out, err);
        return code == 0 ? kFetchStored : kFetchFault;
    }

    // Until the settings are read, the messages are in the language of --lang or German.
    Catalog catalog;
    CatalogLoadForLanguage(catalog, messageLanguage(o, nullptr), defaultBuildSettings());
    // Prints the message and yields the status, so a fault can be left with "return fail(...)". It
    // takes the finished text, which is why each caller formats from the catalog loaded at that
    // moment.
    auto fail = [&err](const std::string& message) {
        err << "brisowell-fetch: " << message << "\n";
        return kFetchFault;
    };

    // Settings: the desktop program's file, or the one named.
    const std::string settingsFile = o.settings.empty() ? defaultSettingsFile : o.settings;
    // Only a file named by --settings has to exist. The default file is not tested here and goes
    // straight to SettingsRead.
    if (!o.settings.empty() && !QFileInfo(QString::fromStdString(settingsFile)).isFile())
        return fail(FormatMessage(catalog.tools.msgNoSettingsFile, {EscapedName(settingsFile)}));
    const SettingsFromFile fromFile = SettingsRead(settingsFile, dataParent, defaultBuildSettings().remoteUrl);
    // This is a reference into fromFile, not a copy, so fromFile must stay alive as long as
    // settings is used.
    const Settings& settings = fromFile.settings;
    if (fromFile.readFault) {
        // Downloading with the defaults would store into a folder the user did not choose.
        return fail(DescribeFault(*fromFile.readFault, catalog.faults));
    }
    // Now the settings' language can count. With --lang given, the same language is chosen again.
    CatalogLoadForLanguage(catalog, messageLanguage(o, &settings.Language), defaultBuildSettings());

    std::optional<ObservationTexts> when;
    if (o.latest)
        when = ObservationTextsOf(LatestMainHour(utcNow()));
    else
        when = ObservationFromText(o.time);
    if (!when)
        return fail(FormatMessage(catalog.tools.msgBadObservationTime, {EscapedName(o.time)}));

    // A --proxy replaces the proxy settings altogether: UseProxy, ProxyServer and ProxyPort are
    // not looked at then, so a bad proxy in the file cannot stop such a run.
    std::optional<ProxyChoice> proxy;
    if (!o.proxy.empty()) {
        proxy = ProxyFromText(o.proxy);
        if (!proxy)
            return fail(FormatMessage(catalog.tools.msgBadProxyOption, {o.proxy}));
    } else {
        proxy = ChooseProxy(settings.UseProxy, settings.ProxyServer, settings.ProxyPort);
        if (!proxy)
            return fail(catalog.download.msgBadProxy);
    }
    // The settings go in first and the options overwrite them, so this line must stay above the
    // tests below. An empty text counts as not given: --url with an empty value keeps the address
    // of the settings.
    transfer::DownloadOptions options = transfer::OptionsFromSettings(settings, *proxy);
    if (!o.url.empty())
        options.remoteURL = o.url;
    if (!o.path.empty())
        options.remotePath = o.path;
    if (!o.name.empty())
        options.remoteName = o.name;
    if (!o.caFile.empty())
        options.caFile = o.caFile;
    // An option replaces its setting, and with it a bad value the file may hold for it.
    auto chosen = [&options](std::string_view key) {
        // Removes the entries for one key and leaves the others. With bad values for both Timeout
        // and MaxTime in the file, --timeout 60 clears the first, and the entry for MaxTime still
        // goes to PlanDownload.
        std::erase_if(options.badSettings, [key](const BadSetting& bad) { return bad.key == key; });
    };
    if (o.timeout > 0) {
        options.timeoutSeconds = o.timeout;
        chosen(kTimeoutRange.key);
    }
    if (o.maxTime > 0) {
        options.maxTimeSeconds = o.maxTime;
        chosen(kMaxTimeRange.key);
    }
    // The test is >= 0, unlike its neighbours, because 0 switches the limit off and must replace
    // the setting.
    if (o.speedLimit >= 0) {
        options.speedLimit = o.speedLimit;
        chosen(kSpeedLimitRange.key);
    }
    if (o.speedTime > 0) {
        options.speedTimeSeconds = o.speedTime;
        chosen(kSpeedTimeRange.key);
    }
    if (o.maxSize > 0) {
        options.maxBytes = o.maxSize;
        chosen(kMaxSizeRange.key);
    }

    const std::string dir = o.dir.empty() ? settings.LocalPath : o.dir;
    // mkpath also creates missing parent folders and succeeds when the folder is already there. It
    // runs before the planning, so a new folder may remain even when the plan is refused.
    if (!QDir().mkpath(QString::fromStdString(dir)))
        return fail(FormatMessage(catalog.tools.msgFolderNotCreated, {EscapedName(dir)}));
    // An optional lets the plan be built inside the try block and used after it.
    std::optional<transfer::DownloadPlan> plan;
    try {
        plan = transfer::PlanDownload(options, *when, dir, catalog);
    } catch (const CoreError& e) {
        return fail(FaultText(e, catalog));
    }

    transfer::BulletinTransfer download;
    // A transfer that fails to start returns its report at once, and the event loop is not
    // entered.
    if (const auto failure = download.start(plan->request))
        return fail(TransferMessage(*failure, catalog));
    QEventLoop loop;
    TransferReport report;
    // The loop is the context object of both connections. It is destroyed before download, which
    // ends the connections, so the lambdas cannot run after the report they refer to is gone.
    QObject::connect(&download, &transfer::BulletinTransfer::finished, &loop,
                     [&](const TransferReport& r) {
                         report = r;
                         loop.quit();
                     });
    ProgressLine progressLine(err);
    if (progressToErr) {
        // started is captured by value because it ends with this block, before exec delivers the
        // first signal. The rate is the mean since the start, in whole seconds, so during the
        // first second the elapsed time passed on is 0. A negative total, meaning an unknown size,
        // is shown as "?".
        const auto started = std::chrono::steady_clock::now();
        QObject::connect(&download, &transfer::BulletinTransfer::progress, &loop, [&, started](qint64 received, qint64 total) {
            const auto seconds =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
            const std::string rate =
                RateText(TransferRate(received, seconds), catalog.exporting.decimalSeparator.front());
            progressLine.show(FormatMessage(catalog.download.msgProgress,
                                            {plan->fetchFileName, std::to_string(received),
                                             total >= 0 ? std::to_string(total) : std::string("?"), rate}));
        });
    }
    loop.exec();
    // The progress text has no line end of its own. Once bytes have arrived, this newline keeps
    // the next message from running into it.
    if (progressToErr && report.received > 0)
        err << "\n";

    // A missing file has its own status, so a script can tell "the server does not have it" from
    // other failures. Further outcomes fall under default and count as faults.
    switch (report.outcome) {
    case TransferOutcome::Stored:
        out << plan->request.localPath << "\n";
        return kFetchStored;
    case TransferOutcome::NotFound:
        err << "brisowell-fetch: " << plan->address << ": " << TransferMessage(report, catalog) << "\n";
        return kFetchNotFound;
    default:
        err << "brisowell-fetch: " << plan->address << ": " << TransferMessage(report, catalog) << "\n";
        return kFetchFault;
    }
}

} // namespace brisowell::cli
