#include "core/download/transfer_outcome.h"

namespace brisowell {

std::string TransferMessage(const TransferReport& r, const Catalog& catalog)
{
    const CatalogDownload& d = catalog.download;
    const std::string expected = r.expected >= 0 ? std::to_string(r.expected) : std::string("?");
    std::string text;
    switch (r.outcome) {
    case TransferOutcome::Stored:
        return {};
    case TransferOutcome::NotFound:
        return catalog.msgNoReportsForTermin;
    case TransferOutcome::Stopped:
        return catalog.msgTransferAborted;
    case TransferOutcome::BadAddress:
        return r.message;
    case TransferOutcome::HttpStatus:
        text = FormatMessage(d.msgHttpStatus, {std::to_string(r.status) + (r.reason.empty() ? "" : " " + r.reason)});
        break;
    case TransferOutcome::Timeout:
        text = FormatMessage(d.msgTransferTimeout, {std::to_string(r.limit)});
        break;
    case TransferOutcome::TooLarge:
        text = FormatMessage(d.msgTransferTooLarge, {std::to_string(r.limit)});
        break;
    case TransferOutcome::Incomplete:
        text = FormatMessage(d.msgTransferIncomplete, {std::to_string(r.received), expected});
        break;
    case TransferOutcome::CertificateError:
        text = FormatMessage(d.msgCertificateError, {r.host, r.detail});
        break;
    case TransferOutcome::InsecureRedirect:
        text = FormatMessage(d.msgInsecureRedirect, {r.host});
        break;
    case TransferOutcome::TooManyRedirects:
        text = FormatMessage(d.msgTooManyRedirects, {r.host, std::to_string(kMaxRedirects)});
        break;
    case TransferOutcome::NetworkError:
        text = FormatMessage(d.msgTransferFailed, {r.host, r.detail});
        break;
    case TransferOutcome::FileError:
        text = FormatMessage(d.msgFileNotWritten, {r.path, r.detail});
        break;
    }
    return text + d.msgEarlierFileKept;
}

} // namespace brisowell
