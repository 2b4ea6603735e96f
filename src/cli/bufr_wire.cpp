/*
 * Turns worker requests and replies into bytes and back, and wraps them in frames of magic,
 * payload length, payload and checksum. Writer appends little-endian numbers and length-prefixed
 * texts; Reader takes them off in the same order, so each put function and its get partner must
 * change together. On receipt, the head gives the payload length, the checksum is compared with
 * the tail, and then DecodeRequest or DecodeReply reads the payload. Malformed input gives nullopt
 * or false, and the decoders also refuse bytes left over at the end.
 */
#include "cli/bufr_wire.h"

#include <cstring>

namespace brisowell::cli {
namespace {

// The number of quantities present is sent in one byte too, so the limit is 255 and not 256: a
// full report of 256 would be announced as 0.
static_assert(kQuantities <= 255, "a quantity's index is one byte");

// The second byte of a reply, after the echoed task; it decides what follows.
enum class ReplyKind : std::uint8_t { NotBufr = 0, Bufr = 1, Fault = 2 };

class Writer {
public:
    void u8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    void u64(std::uint64_t v) { little(v, 8); }
    void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
    // The bit pattern is sent, not a decimal text, so the value comes back exactly, a NaN or a
    // negative zero included.
    void f64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u64(bits);
    }
    // A four-byte length, then the bytes as they are; an empty text still takes four bytes.
    void text(std::string_view t)
    {
        u32(static_cast<std::uint32_t>(t.size()));
        m_out.append(t);
    }
    // Moves the bytes out, so a Writer is finished after this call.
    std::string take() { return std::move(m_out); }

private:
    void little(std::uint64_t v, int bytes)
    {
        // Lowest byte first whatever the machine's own order: 0x1234 sent as two bytes goes out as
        // 34 12.
        for (int i = 0; i < bytes; ++i)
            m_out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::string m_out;
};

// Every read checks what is left; the first that fails makes the whole reading fail.
class Reader {
public:
    // Only a view is kept: the input must outlive the Reader and whatever view() hands out.
    explicit Reader(std::string_view in) : m_in(in) {}

    bool u8(std::uint8_t& v) { return little(v, 1); }
    bool u16(std::uint16_t& v) { return little(v, 2); }
    bool u32(std::uint32_t& v) { return little(v, 4); }
    bool u64(std::uint64_t& v) { return little(v, 8); }
    bool i64(std::int64_t& v)
    {
        std::uint64_t u = 0;
        if (!u64(u))
            return false;
        v = static_cast<std::int64_t>(u);
        return true;
    }
    bool f64(double& v)
    {
        std::uint64_t bits = 0;
        if (!u64(bits))
            return false;
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    bool flag(bool& v)
    {
        std::uint8_t b = 0;
        // Any byte but 0 or 1 fails, so a reading that has lost its place is more likely to be
        // noticed.
        if (!u8(b) || b > 1)
            return false;
        v = b == 1;
        return true;
    }
    bool view(std::string_view& t)
    {
        std::uint32_t size = 0;
        // The size is compared with what is left after the length itself. Without this check
        // substr would quietly give a shorter text. A failure here does not step back over the
        // length, so the caller has to give up the whole reading.
        if (!u32(size) || size > left())
            return false;
        t = m_in.substr(m_at, size);
        m_at += size;
        return true;
    }
    bool text(std::string& t)
    {
        std::string_view v;
        if (!view(v))
            return false;
        t.assign(v);
        return true;
    }
    // A count of items of at least `least` bytes each that the bytes left can hold.
    bool count(std::uint32_t& n, std::size_t least)
    {
        // Dividing what is left avoids a product that could overflow. With 100 bytes left and
        // items of at least 10, a count of 11 is refused before anything is resized for it.
        return u32(n) && n <= left() / least;
    }
    std::size_t left() const { return m_in.size() - m_at; }
    bool atEnd() const { return m_at == m_in.size(); }

private:
    template <typename T>
    bool little(T& v, std::size_t bytes)
    {
        // Checked before any byte is touched, so on failure both the position and v stay as they
        // were.
        if (left() < bytes)
            return false;
        std::uint64_t out = 0;
        // Without the cast to unsigned char, a byte from 0x80 up would be sign-extended where char
        // is signed and set all the higher bits.
        for (std::size_t i = 0; i < bytes; ++i)
            out |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_in[m_at + i])) << (8 * i);
        m_at += bytes;
        v = static_cast<T>(out);
        return true;
    }
    std::string_view m_in;
    std::size_t m_at = 0;
};

// Counts the outermost fault: depths 0 to 15 are sent, and both directions use the same limit.
constexpr int kMaxFaultDepth = 16; // causes within causes

void putFault(Writer& w, const FaultDetail& f, int depth = 0)
{
    w.u8(static_cast<std::uint8_t>(f.kind));
    w.u32(static_cast<std::uint32_t>(f.values.size()));
    for (const std::string& v : f.values)
        w.text(v);
    w.u32(static_cast<std::uint32_t>(f.systemError));
    // A chain that is too deep is cut, not refused: the fault at depth 15 is sent with its cause
    // flag 0, so getFault accepts whatever depth is written here.
    const bool cause = f.cause && depth + 1 < kMaxFaultDepth;
    w.u8(cause ? 1 : 0);
    if (cause)
        putFault(w, *f.cause, depth + 1);
}

bool getFault(Reader& r, FaultDetail& f, int depth = 0)
{
    std::uint8_t kind = 0;
    std::uint32_t values = 0, error = 0;
    bool cause = false;
    // Each value takes at least the four bytes of its length, which bounds the resize below.
    if (!r.u8(kind) || kind >= kFaultKinds || !r.count(values, 4))
        return false;
    f.kind = static_cast<FaultKind>(kind);
    f.values.resize(values);
    for (std::string& v : f.values)
        if (!r.text(v))
            return false;
    if (!r.u32(error) || !r.flag(cause))
        return false;
    f.systemError = static_cast<int>(error);
    if (cause) {
        // Stops the recursion for a payload that announces cause after cause; putFault does not
        // write this deep.
        if (depth + 1 >= kMaxFaultDepth)
            return false;
        auto inner = std::make_shared<FaultDetail>();
        if (!getFault(r, *inner, depth + 1))
            return false;
        f.cause = std::move(inner);
    }
    return true;
}

// The least bytes a fault and a report take, to bound what a count may announce.
constexpr std::size_t kLeastFault = 1 + 4 + 4 + 1;
// Four empty texts, two coordinates, the position flag, the time, the centre, and one byte each
// for check, positionsUnreliable and the number present: 48 bytes.
constexpr std::size_t kLeastReport = 4 * 4 + 8 + 8 + 1 + 8 + 4 + 3;
// Index, tenths, state, unit and detail: 9 bytes for each quantity sent.
constexpr std::size_t kQuantityBytes = 1 + 4 + 1 + 1 + 2;

// Only quantities that are present are sent, each with its index. Their number goes first, so the
// counting loop and the writing loop must apply the same test.
void putReport(Writer& w, const ValuesReport& r)
{
    w.text(r.wmoNumber);
    w.text(r.identifier);
    w.text(r.name);
    w.text(r.elevation);
    w.f64(r.latitude);
    w.f64(r.longitude);
    w.u8(r.hasPosition ? 1 : 0);
    w.i64(r.time.secondsSinceEpoch);
    w.u32(static_cast<std::uint32_t>(r.originatingCentre));
    w.u8(static_cast<std::uint8_t>(r.values.check));
    w.u8(r.values.positionsUnreliable ? 1 : 0);
    std::uint8_t present = 0;
    for (const Quantity& q : r.values.quantities)
        present += q.present() ? 1 : 0;
    w.u8(present);
    for (std::size_t i = 0; i < kQuantities; ++i) {
        const Quantity& q = r.values.quantities[i];
        if (!q.present())
            continue;
        w.u8(static_cast<std::uint8_t>(i));
        w.u32(static_cast<std::uint32_t>(q.tenths));
        w.u8(static_cast<std::uint8_t>(q.state));
        w.u8(static_cast<std::uint8_t>(q.unit));
        w.u16(static_cast<std::uint16_t>(q.detail));
    }
}

bool getReport(Reader& r, ValuesReport& v)
{
    std::uint32_t centre = 0;
    std::uint8_t check = 0, present = 0;
    // The order of these reads is the order on the wire, and the first failure ends the chain. The
    // last test bounds the entries: 26 bytes left hold two of 9 bytes, so a count of 3 is refused.
    if (!r.text(v.wmoNumber) || !r.text(v.identifier) || !r.text(v.name) || !r.text(v.elevation) ||
        !r.f64(v.latitude) || !r.f64(v.longitude) || !r.flag(v.hasPosition) || !r.i64(v.time.secondsSinceEpoch) ||
        !r.u32(centre) || !r.u8(check) || check >= kReportChecks || !r.flag(v.values.positionsUnreliable) ||
        !r.u8(present) || r.left() / kQuantityBytes < present)
        return false;
    v.originatingCentre = static_cast<int>(centre);
    v.values.check = static_cast<ReportCheck>(check);
    // Indices must rise strictly, as putReport writes them, so a repeated quantity is refused: 3,
    // 7, 7 fails at the third. Starting at -1 lets index 0 pass.
    int last = -1;
    for (int k = 0; k < present; ++k) {
        std::uint8_t index = 0, state = 0, unit = 0;
        std::uint32_t tenths = 0;
        std::uint16_t detail = 0;
        // NotMeasurable and KilojoulePerSquareMetre serve as the highest values accepted. An
        // enumerator placed above either needs its bound raised here, or reports using it are
        // refused.
        if (!r.u8(index) || index >= kQuantities || index <= last || !r.u32(tenths) || !r.u8(state) ||
            state == static_cast<std::uint8_t>(ValueState::Absent) ||
            state > static_cast<std::uint8_t>(ValueState::NotMeasurable) || !r.u8(unit) ||
            unit > static_cast<std::uint8_t>(Unit::KilojoulePerSquareMetre) || !r.u16(detail))
            return false;
        last = index;
        // The casts back to signed types restore negative numbers: tenths of -15 travel as
        // 0xFFFFFFF1.
        v.values.quantities[index] = Quantity{static_cast<std::int32_t>(tenths), static_cast<ValueState>(state),
                                              static_cast<Unit>(unit), static_cast<std::int16_t>(detail)};
    }
    return true;
}

void putValuesFile(Writer& w, const ValuesFile& f)
{
    w.u64(f.messageCount);
    // Sent apart from the list's own size, because the count may exceed the faults kept in detail.
    w.u64(f.faultCount);
    w.u32(static_cast<std::uint32_t>(f.faults.size()));
    for (const FaultDetail& fault : f.faults)
        putFault(w, fault);
    w.u32(static_cast<std::uint32_t>(f.reports.size()));
    for (const ValuesReport& r : f.reports)
        putReport(w, r);
}

bool getValuesFile(Reader& r, ValuesFile& f)
{
    std::uint64_t messages = 0, faultCount = 0;
    std::uint32_t faults = 0, reports = 0;
    if (!r.u64(messages) || !r.u64(faultCount) || !r.count(faults, kLeastFault))
        return false;
    f.messageCount = static_cast<std::size_t>(messages);
    f.faultCount = static_cast<std::size_t>(faultCount);
    f.faults.resize(faults);
    for (FaultDetail& fault : f.faults)
        if (!getFault(r, fault))
            return false;
    // This count can only be judged once the faults are read: with 480 bytes left then, at most 10
    // reports of 48 bytes are possible.
    if (!r.count(reports, kLeastReport))
        return false;
    f.reports.resize(reports);
    for (ValuesReport& report : f.reports)
        if (!getReport(r, report))
            return false;
    return true;
}

} // namespace

// FNV-1a: a socket does not damage bytes, but a worker that went wrong may send any.
std::uint32_t Checksum(std::string_view bytes, std::uint32_t sum)
{
    // Passing the sum of one piece as the start for the next gives the same result as one call
    // over both pieces joined.
    for (const char c : bytes) {
        sum ^= static_cast<unsigned char>(c);
        sum *= 16777619u;
    }
    return sum;
}

// Separate from Frame so that a payload can be sent in parts without first being joined;
// payloadBytes must then count all the parts.
std::string FrameHead(std::size_t payloadBytes)
{
    Writer w;
    w.u32(static_cast<std::uint32_t>(payloadBytes));
    return std::string(kWireMagic) + w.take();
}

std::string FrameTail(std::uint32_t checksum)
{
    Writer w;
    w.u32(checksum);
    return w.take();
}

std::string Frame(std::string_view payload)
{
    std::string frame = FrameHead(payload.size());
    frame.append(payload);
    frame += FrameTail(Checksum(payload));
    return frame;
}

// The head must be exactly complete. A length of 0 is a valid answer, distinct from nullopt.
std::optional<std::uint32_t> FramePayloadLength(std::string_view head)
{
    if (head.size() != kFrameHeadBytes || head.substr(0, kWireMagic.size()) != kWireMagic)
        return std::nullopt;
    Reader r(head.substr(kWireMagic.size()));
    std::uint32_t length = 0;
    r.u32(length);
    return length;
}

// Sums from Checksum's default start, so a sender that sums in pieces must begin from it too.
bool FrameChecksumMatches(std::string_view payload, std::string_view tail)
{
    Reader r(tail);
    std::uint32_t sent = 0;
    return tail.size() == kFrameTailBytes && r.u32(sent) && sent == Checksum(payload);
}

// Ends with the length of the file's bytes, which the sender must put directly after it. For a
// path of 5 characters this start is 1 + 4 + 5 + 4 = 14 bytes, and the frame's payload length is
// 14 + fileBytes.
std::string RequestPayloadStart(WorkerTask task, std::string_view path, std::size_t fileBytes)
{
    Writer w;
    w.u8(static_cast<std::uint8_t>(task));
    w.text(path);
    w.u32(static_cast<std::uint32_t>(fileBytes));
    return w.take();
}

// The path and bytes of the request are views into payload, which must stay alive and unchanged
// while the request is used.
std::optional<WorkerRequest> DecodeRequest(std::string_view payload)
{
    Reader r(payload);
    std::uint8_t task = 0;
    WorkerRequest request;
    if (!r.u8(task) || (task != static_cast<std::uint8_t>(WorkerTask::Time) &&
                        task != static_cast<std::uint8_t>(WorkerTask::Values)))
        return std::nullopt;
    request.task = static_cast<WorkerTask>(task);
    if (!r.view(request.path) || !r.view(request.bytes) || !r.atEnd())
        return std::nullopt;
    return request;
}

std::string EncodeReply(WorkerTask task, const WorkerReply& reply)
{
    Writer w;
    w.u8(static_cast<std::uint8_t>(task));
    // A fault takes precedence: whatever else the reply holds is not sent.
    if (reply.fault) {
        w.u8(static_cast<std::uint8_t>(ReplyKind::Fault));
        putFault(w, *reply.fault);
        return w.take();
    }
    w.u8(static_cast<std::uint8_t>(reply.isBufr ? ReplyKind::Bufr : ReplyKind::NotBufr));
    if (!reply.isBufr)
        return w.take();
    if (task == WorkerTask::Time) {
        // The seconds are sent even without a time, as 0, so a time reply for a BUFR file is
        // always 11 bytes.
        w.u8(reply.time ? 1 : 0);
        w.i64(reply.time ? reply.time->secondsSinceEpoch : 0);
    } else {
        putValuesFile(w, reply.values);
    }
    return w.take();
}

std::optional<WorkerReply> DecodeReply(WorkerTask task, std::string_view payload)
{
    Reader r(payload);
    std::uint8_t echoed = 0, kind = 0;
    // The echoed task must be the one asked for, so an answer to the other kind of request is not
    // misread as this one.
    if (!r.u8(echoed) || echoed != static_cast<std::uint8_t>(task) || !r.u8(kind))
        return std::nullopt;
    WorkerReply reply;
    // An unknown kind such as 7 can be cast, since the enum's underlying type is fixed, and ends
    // in the default branch.
    switch (static_cast<ReplyKind>(kind)) {
    case ReplyKind::NotBufr:
        break;
    case ReplyKind::Fault:
        reply.fault.emplace();
        if (!getFault(r, *reply.fault))
            return std::nullopt;
        break;
    case ReplyKind::Bufr:
        reply.isBufr = true;
        if (task == WorkerTask::Time) {
            bool hasTime = false;
            std::int64_t seconds = 0;
            if (!r.flag(hasTime) || !r.i64(seconds))
                return std::nullopt;
            if (hasTime)
                reply.time = DateTime{seconds};
        } else if (!getValuesFile(r, reply.values)) {
            return std::nullopt;
        }
        break;
    default:
        return std::nullopt;
    }
    if (!r.atEnd())
        return std::nullopt;
    return reply;
}

} // namespace brisowell::cli
