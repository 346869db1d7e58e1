/*
 * Turns a Windows metafile held in memory into SVG text with libwmf, keeping the exact colours and
 * valid XML. WmfToSvg creates the API, puts hooks into its function table, scans the metafile for
 * its bounds and plays it into a memory stream. While it plays, the hooks write a colour marker
 * ahead of each hooked drawing call; afterwards fixStyles takes the markers out and applies their
 * colours to the tags that follow. The saved original functions are static, so all conversions in
 * the process share them.
 */
#include <QtEndian>
#include <optional>
#include <type_traits>

#include "core/ansi.h"
#include "pictures/metafile_to_svg.h"

// libwmf's headers define short macros that clash with Qt's: they come after every Qt header.
#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
#include <libwmf/svg.h>

namespace vopralis {

namespace {

constexpr double kPixelsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;  // libwmf's device units
constexpr char kMarker[] = "<!--vopralis-style ";

// libwmf's SVG device rounds every colour to the nearest SVG colour name, draws solid fills
// half transparent after SetBkMode(TRANSPARENT), and copies text bytes unescaped.
// Each drawing call is therefore preceded by a comment with the exact colours, which
// fixStyles() applies afterwards, and text is escaped before the device sees it.
void writeMarker(wmfAPI* api, const wmfRGB& fill, const wmfRGB& stroke) {
    wmf_stream_printf(api, WMF_SVG_GetData(api)->out,
                      const_cast<char*>("%sfill=#%02x%02x%02x stroke=#%02x%02x%02x-->"), kMarker,
                      fill.r, fill.g, fill.b, stroke.r, stroke.g, stroke.b);
}

// The general template has no body: a table member that does not take (wmfAPI*, Arg*) fails to
// compile instead of being hooked wrongly.
template <auto Member>
struct Hook;

// Wraps one entry of the function table. The table holds plain function pointers, which cannot
// carry state, so each member gets its own instantiation with its own `original` to call on to.
template <typename Arg, void (*wmfFunctionReference::*Member)(wmfAPI*, Arg*)>
struct Hook<Member> {
    static inline void (*original)(wmfAPI*, Arg*) = nullptr;

    static void call(wmfAPI* api, Arg* arg) {
        wmfDC* dc = arg->dc;
        // Without an output stream there is nowhere to put a marker; the drawing call still goes
        // through.
        if (dc && WMF_SVG_GetData(api)->out) {
            // A pixel and a text bring their own colour, which stands for both fill and stroke;
            // the other calls use the brush and the pen of the device context.
            if constexpr (std::is_same_v<Arg, wmfDrawPixel_t>)
                writeMarker(api, arg->color, arg->color);
            else if constexpr (std::is_same_v<Arg, wmfDrawText_t>)
                writeMarker(api, *WMF_DC_TEXTCOLOR(dc), *WMF_DC_TEXTCOLOR(dc));
            else
                writeMarker(api, *WMF_BRUSH_COLOR(WMF_DC_BRUSH(dc)),
                            *WMF_PEN_COLOR(WMF_DC_PEN(dc)));
        }
        original(api, arg);
    }

    static void install(wmfFunctionReference* functions) {
        original = functions->*Member;
        // An entry the device left null stays null, so call() never runs without an original.
        if (original) functions->*Member = &call;
    }
};

// Text as UTF-8 XML character data; the metafile's bytes are in the system code page.
QByteArray escapedText(const char* text) {
    QByteArray out;
    // FromAnsi decodes a single-byte code page whose characters take one QChar each, so encoding
    // them one by one splits no surrogate pair. The text a<b comes out as a&lt;b.
    for (const QChar c : FromAnsi(QByteArrayView(text))) {
        if (c == u'<')
            out += "&lt;";
        else if (c == u'>')
            out += "&gt;";
        else if (c == u'&')
            out += "&amp;";
        else if (c.unicode() < 0x20)
            out += ' ';  // not allowed in XML 1.0
        else
            out += QString(c).toUtf8();
    }
    return out;
}

// The function that draws text in the device itself, called once the string is escaped.
void (*g_drawText)(wmfAPI*, wmfDrawText_t*) = nullptr;

void drawEscapedText(wmfAPI* api, wmfDrawText_t* text) {
    if (!text->str) return;
    QByteArray escaped = escapedText(text->str);
    char* original = text->str;
    // The record borrows the escaped buffer for this one call. The old pointer must be back before
    // `escaped` is destroyed, or the record would point to freed memory.
    text->str = escaped.data();
    g_drawText(api, text);
    text->str = original;
}

// Must run once for each API, after its creation has filled the table: a second run on the same
// table would save the hooks as their own originals and make them call themselves without end.
void installHooks(wmfAPI* api) {
    auto* functions = static_cast<wmfFunctionReference*>(api->function_reference);
    Hook<&wmfFunctionReference::draw_pixel>::install(functions);
    Hook<&wmfFunctionReference::draw_pie>::install(functions);
    Hook<&wmfFunctionReference::draw_chord>::install(functions);
    Hook<&wmfFunctionReference::draw_arc>::install(functions);
    Hook<&wmfFunctionReference::draw_ellipse>::install(functions);
    Hook<&wmfFunctionReference::draw_line>::install(functions);
    Hook<&wmfFunctionReference::poly_line>::install(functions);
    Hook<&wmfFunctionReference::draw_polygon>::install(functions);
    Hook<&wmfFunctionReference::draw_polypolygon>::install(functions);
    Hook<&wmfFunctionReference::draw_rectangle>::install(functions);
    Hook<&wmfFunctionReference::rop_draw>::install(functions);
    Hook<&wmfFunctionReference::region_frame>::install(functions);
    Hook<&wmfFunctionReference::region_paint>::install(functions);
    // Escaping goes in below the colour hook, so a text passes through Hook::call, which writes
    // the marker, then drawEscapedText, then the device.
    g_drawText = functions->draw_text;
    if (g_drawText) functions->draw_text = &drawEscapedText;
    Hook<&wmfFunctionReference::draw_text>::install(functions);
}

bool isNamedColour(QByteArrayView value) {
    // "none" has to stay, or a shape without fill or outline would get one.
    if (value.isEmpty() || value == "none") return false;
    for (const char c : value)
        if (c < 'a' || c > 'z') return false;
    return true;
}

// Puts the exact colours into one tag: "fill:name" and "stroke:name" style values.
void fixTag(QByteArray& tag, QByteArrayView fill, QByteArrayView stroke) {
    for (const auto& [property, colour] :
         {std::pair{QByteArrayView("fill:"), fill}, std::pair{QByteArrayView("stroke:"), stroke}}) {
        // With the fill #ff0010, fill:red becomes fill:#ff0010. The colon in the property keeps
        // names such as fill-opacity and stroke-width from matching.
        qsizetype at = 0;
        while ((at = tag.indexOf(property, at)) >= 0) {
            at += property.size();
            qsizetype end = at;
            while (end < tag.size() && tag[end] >= 'a' && tag[end] <= 'z') ++end;
            if (isNamedColour(QByteArrayView(tag).sliced(at, end - at))) {
                tag.replace(at, end - at, colour.toByteArray());
                // The search goes on behind the inserted colour. A value that was not replaced is
                // passed over too, since `at` already stands behind the property name.
                at += colour.size();
            }
        }
    }
    tag.replace("fill-opacity:0.5", "fill-opacity:1.0");
}

QByteArray fixStyles(const QByteArray& svg) {
    QByteArray out;
    out.reserve(svg.size());
    // Black holds for tags that come before the first marker.
    QByteArray fill = "#000000";
    QByteArray stroke = "#000000";
    qsizetype at = 0;
    while (at < svg.size()) {
        // A marker is not copied to the output; its two colours hold until the next marker. This
        // test must come before the one for '<', which a marker also begins with.
        if (svg.sliced(at).startsWith(kMarker)) {
            const qsizetype end = svg.indexOf("-->", at);
            if (end < 0) break;
            const QByteArray marker = svg.mid(at, end - at);
            // 5 and 7 skip "fill=" and "stroke="; the 7 characters taken are a colour such as
            // #1a2b3c.
            fill = marker.mid(marker.indexOf("fill=") + 5, 7);
            stroke = marker.mid(marker.indexOf("stroke=") + 7, 7);
            at = end + 3;
        } else if (svg[at] == '<') {
            // The drawn text was escaped earlier, so its own < and > cannot be mistaken for the
            // bounds of a tag.
            const qsizetype end = svg.indexOf('>', at);
            if (end < 0) break;
            QByteArray tag = svg.mid(at, end + 1 - at);
            fixTag(tag, fill, stroke);
            out += tag;
            at = end + 1;
        } else {
            out += svg[at++];
        }
    }
    return out;
}

// The frame of a placeable metafile in libwmf's device units (points), whose origin is the
// window origin; nothing for a plain metafile, where libwmf's drawing bounds stand in.
std::optional<std::pair<double, double>> placeableSize(const QByteArray& data) {
    // The size check keeps the reads below, the furthest of which ends at byte 16, inside the
    // data.
    if (data.size() < 22 || qFromLittleEndian<quint32>(data.constData()) != 0x9AC6CDD7u)
        return std::nullopt;
    const auto word = [&](int offset) {
        return qFromLittleEndian<qint16>(data.constData() + offset);
    };
    const int inch = qFromLittleEndian<quint16>(data.constData() + 14);
    // The corners are signed 16-bit values, and their difference is taken as int, so it cannot
    // overflow. A frame from (0, 0) to (2880, 1440) at 1440 units an inch gives 144 x 72 points.
    const int width = word(10) - word(6);
    const int height = word(12) - word(8);
    // An inch of 0 would divide by zero; an empty or reversed frame is left to libwmf's own
    // bounds.
    if (inch <= 0 || width <= 0 || height <= 0) return std::nullopt;
    return std::pair{width * kPointsPerInch / inch, height * kPointsPerInch / inch};
}

}  // namespace

bool WmfToSvg(const QByteArray& data, QByteArray& svg) {
    svg.clear();
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* api = nullptr;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        // A failed creation can still leave an API object, which has to be destroyed here.
        if (api) wmf_api_destroy(api);
        return false;
    }
    installHooks(api);
    // libwmf takes a mutable pointer but only reads the buffer.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData()));
    bool ok = wmf_mem_open(api, bytes, static_cast<long>(data.size())) == wmf_E_None;
    wmfD_Rect bbox{};
    // From here `ok` gathers the outcome: a failed step skips the libwmf steps after it, yet the
    // function still reaches the one wmf_api_destroy at the end.
    ok = ok && wmf_scan(api, 0, &bbox) == wmf_E_None;
    unsigned int width = 0;
    unsigned int height = 0;
    if (const auto frame = placeableSize(data)) {
        // The frame replaces the scanned bounds. 144 x 72 points become 192 x 96 pixels at 96
        // pixels an inch.
        bbox = {{0, 0}, {float(frame->first), float(frame->second)}};
        width = unsigned(qRound(frame->first * kPixelsPerInch / kPointsPerInch));
        height = unsigned(qRound(frame->second * kPixelsPerInch / kPointsPerInch));
    } else {
        ok = ok &&
             wmf_display_size(api, &width, &height, kPixelsPerInch, kPixelsPerInch) == wmf_E_None;
    }
    ok = ok && width > 0 && height > 0;
    if (ok) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        // A null file makes libwmf collect the output in memory; wmf_stream_destroy later hands
        // over the text and its length.
        device->out = wmf_stream_create(api, nullptr);
        device->Description = const_cast<char*>("");
        device->bbox = bbox;
        device->width = width;
        device->height = height;
        ok = device->out && wmf_play(api, 0, &bbox) == wmf_E_None;
        // The stream is closed after a failed play as well, but its text is used only after a good
        // one.
        if (device->out) {
            char* text = nullptr;
            unsigned long length = 0;
            wmf_stream_destroy(api, device->out, &text, &length);
            // The text belongs to the API's own allocator and goes with it.
            if (ok && text) svg = fixStyles(QByteArray(text, qsizetype(length)));
        }
    }
    // `svg` holds its own copy by now, so the library's text may go with the API.
    wmf_api_destroy(api);
    return ok && !svg.isEmpty();
}

}  // namespace vopralis
