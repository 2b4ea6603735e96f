/*
 * Picks the catalog text for the way a download ended and fills it from the report. The outcome
 * selects the case, which decides what report fields are read. Stored, NotFound, Stopped and
 * BadAddress return at once; the other cases set text, leave the switch and get the sentence about
 * the earlier file added at the end.
 */
#include "core/download/transfer_outcome.h"

namespace brisowell {

std::string TransferMessage(const TransferReport& r, const Catalog& catalog)
{
    const CatalogDownload& d = catalog.download;
    // Only a negative length shows as "?"; an announced length of 0 shows as "0".
    const std::string expected = r.expected >= 0 ? std::to_string(r.expected) : std::string("?");
    std::string text;
    // There is no default label: an outcome without a case would leave text empty and yield only
    // the closing sentence.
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
        // Status 503 with the reason "Service Unavailable" gives "503 Service Unavailable";
        // without a reason the number stands alone, with no blank behind it.
        text = FormatMessage(d.msgHttpStatus, {std::to_string(r.status) + (r.reason.empty() ? "" : " " + r.reason)});
        break;
    case TransferOutcome::Timeout:
        text = FormatMessage(d.msgTransferTimeout, {std::to_string(r.limit)});
        break;
    case TransferOutcome::TooSlow:
        text = FormatMessage(d.msgTransferTooSlow, {std::to_string(r.limit), std::to_string(r.limitSeconds)});
        break;
    case TransferOutcome::TimeLimit:
        text = FormatMessage(d.msgTransferTimeLimit, {std::to_string(r.limit)});
        break;
    case TransferOutcome::LengthUnknown:
        text = FormatMessage(d.msgLengthUnknown, {std::to_string(r.received), r.keptPath});
        break;
    case TransferOutcome::BadAnswer:
        switch (r.fault) {
        case AnswerFault::ConflictingLengths:
            text = d.msgConflictingLengths;
            break;
        case AnswerFault::PartialContent:
            text = d.msgPartialContent;
            break;
        case AnswerFault::HeadersTooLarge:
            text = FormatMessage(d.msgHeadersTooLarge, {std::to_string(r.limit)});
            break;
        case AnswerFault::BadEncoding:
        // None shares this text, so a BadAnswer whose fault kept its default still gets a message.
        case AnswerFault::None:
            text = FormatMessage(d.msgBadEncoding, {r.detail});
            break;
        }
        break;
    case TransferOutcome::WrongContent: {
        const std::string type = r.mediaType.empty() ? d.msgNoMediaType : r.mediaType;
        const std::string size = std::to_string(r.received);
        // Kinds other than Empty and HtmlPage, even BulletinFile and BufrFile, take the last text.
        if (r.bodyKind == BodyKind::Empty)
            text = d.msgEmptyAnswer;
        else if (r.bodyKind == BodyKind::HtmlPage)
            text = FormatMessage(d.msgHtmlAnswer, {type, size});
        else
            text = FormatMessage(d.msgNotABulletin, {type, size});
        break;
    }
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
        // The number shown is the constant, not the report's limit.
        text = FormatMessage(d.msgTooManyRedirects, {r.host, std::to_string(kMaxRedirects)});
        break;
    case TransferOutcome::NetworkError: {
        // Stays null for Other, and then detail takes the place of a catalog text.
        const std::string* cause = nullptr;
        switch (r.cause) {
        case NetworkCause::Refused: cause = &d.msgCauseRefused; break;
        case NetworkCause::HostNotFound: cause = &d.msgCauseHostNotFound; break;
        case NetworkCause::ProxyNotFound: cause = &d.msgCauseProxyNotFound; break;
        case NetworkCause::TlsFailed: cause = &d.msgCauseTlsFailed; break;
        case NetworkCause::Other: break;
        }
        text = FormatMessage(d.msgTransferFailed, {r.host, cause ? *cause : r.detail});
        break;
    }
    case TransferOutcome::FileError:
        // A systemError of 0 means there is no errno to name, so detail is shown.
        text = FormatMessage(d.msgFileNotWritten,
                             {r.path, r.systemError ? SystemErrorText(r.systemError, catalog.faults) : r.detail});
        break;
    }
    // Reached by the cases that end in break; a case that returns directly goes without this
    // sentence.
    return text + d.msgEarlierFileKept;
}

} // namespace brisowell
