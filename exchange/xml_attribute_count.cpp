#include "exchange/xml_attribute_count.h"

#include <QByteArrayView>
#include <climits>

namespace vopralis {

namespace {

// The code units of the markup, bytes or UTF-16 in either order, as numbers.
class Units {
public:
    Units(QByteArrayView bytes, int width, bool bigEndian)
        : m_bytes(bytes), m_width(width), m_bigEndian(bigEndian) {}
    qsizetype size() const { return m_bytes.size() / m_width; }
    char16_t operator[](qsizetype i) const {
        if (m_width == 1) return static_cast<unsigned char>(m_bytes[i]);
        const auto first = static_cast<unsigned char>(m_bytes[2 * i]);
        const auto second = static_cast<unsigned char>(m_bytes[2 * i + 1]);
        return m_bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }

private:
    QByteArrayView m_bytes;
    int m_width;
    bool m_bigEndian;
};

Units unitsOf(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE")) return {bytes.sliced(2), 2, false};
    if (bytes.startsWith("\xFE\xFF")) return {bytes.sliced(2), 2, true};
    if (bytes.startsWith(QByteArrayView("<\0", 2))) return {bytes, 2, false};
    if (bytes.startsWith(QByteArrayView("\0<", 2))) return {bytes, 2, true};
    return {bytes, 1, false};
}

// Walks the markup: text, comments, CDATA sections and declarations are passed over, in start
// tags the '=' outside quoted values are counted, one for each attribute, and the elements
// left open are counted from start tags (but empty ones) and end tags.
class AttributeCounter {
public:
    AttributeCounter(const Units& units, int maxAttributes, int maxDepth = INT_MAX)
        : m_units(units), m_max(maxAttributes), m_maxDepth(maxDepth) {}

    std::optional<qint64> firstCrowdedLine() {
        while (m_at < m_units.size()) {
            if (next() != u'<') continue;
            const qint64 tagLine = m_line;
            if (startsWith(u"!--")) {
                skipPast(u"-->");
            } else if (startsWith(u"![CDATA[")) {
                skipPast(u"]]>");
            } else if (startsWith(u"?")) {
                skipPast(u"?>");
            } else if (startsWith(u"/")) {
                skipPast(u">");
                --m_depth;
            } else if (startsWith(u"!")) {
                skipPast(u">");
            } else if (startTagAttributes() > m_max || m_depth > m_maxDepth) {
                return tagLine;
            }
        }
        return std::nullopt;
    }

private:
    char16_t next() {
        const char16_t c = m_units[m_at++];
        if (c == u'\n') ++m_line;
        return c;
    }

    bool startsWith(std::u16string_view text) const {
        if (m_units.size() - m_at < qsizetype(text.size())) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (m_units[m_at + qsizetype(i)] != text[i]) return false;
        return true;
    }

    // Past the first `end`; each place is compared with its few units only.
    void skipPast(std::u16string_view end) {
        while (m_at < m_units.size()) {
            if (startsWith(end)) {
                for (std::size_t i = 0; i < end.size(); ++i) next();
                return;
            }
            next();
        }
    }

    // Counts up to the tag's '>', stopping early once over the limit.
    int startTagAttributes() {
        int count = 0;
        char16_t last = 0;
        while (m_at < m_units.size() && count <= m_max) {
            const char16_t c = next();
            if (c == u'>') {
                if (last != u'/') ++m_depth;
                break;
            }
            last = c;
            if (c == u'=') {
                ++count;
            } else if (c == u'"' || c == u'\'') {
                while (m_at < m_units.size() && next() != c) {
                }
            }
        }
        return count;
    }

    const Units& m_units;
    const int m_max;
    const int m_maxDepth;
    qint64 m_depth = 0;
    qsizetype m_at = 0;
    qint64 m_line = 1;
};

}  // namespace

std::optional<qint64> LineOfCrowdedElement(const QByteArray& bytes, int maxAttributes) {
    const Units units = unitsOf(bytes);
    return AttributeCounter(units, maxAttributes).firstCrowdedLine();
}

}  // namespace vopralis

namespace vopralis {

std::optional<qint64> LineOfDeepElement(const QByteArray& bytes, int maxDepth) {
    const Units units = unitsOf(bytes);
    return AttributeCounter(units, INT_MAX, maxDepth).firstCrowdedLine();
}

}  // namespace vopralis
