/*
 * Builds a QIcon whose engine switches on the device pixel ratio. Up to 1 everything is handed to
 * the base icon; above 1 a callback draws a pixmap for the exact pixels, which is then kept in a
 * cache. Painting and pixmap requests meet in scaledPixmap(), so they share the same drawings.
 * Size queries go to the base icon whatever the ratio.
 */
#include "editor/drawn_icon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <memory>

namespace vopralis {

namespace {

class DrawnIconEngine final : public QIconEngine {
public:
    DrawnIconEngine(const QIcon& base, DrawIconAtScale draw)
        : m_base(base), m_draw(std::move(draw)), m_drawn(std::make_shared<Drawn>()) {}

    // The copy shares the cache pointer, so a drawing made through one copy of the icon serves the
    // others.
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return m_base.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return m_base.availableSizes(mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return m_base.pixmap(size, 1.0, mode, state);
    }

    // Here `size` is in device pixels. Each new combination of size, mode, state and ratio is
    // drawn once and stays cached as long as a copy of the engine lives.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        if (!(scale > 1.0)) return pixmap(size, mode, state);
        // The ratio belongs in the key because equal pixels can mean different icons: 48 pixels
        // are a 24-unit icon at 2.0 but a 32-unit one at 1.5.
        const Key key{size.width(), size.height(), int(mode), int(state), scale};
        if (const auto it = m_drawn->find(key); it != m_drawn->end()) return *it;
        QPixmap drawn = m_draw(size, scale);
        // The disabled and other looks as Qt makes them for any icon of these pixels.
        if (mode != QIcon::Normal) drawn = QIcon(drawn).pixmap(drawn.size(), 1.0, mode, state);
        // Set last, because the pixmap made for another mode is requested at ratio 1.0 and would
        // otherwise keep that ratio.
        drawn.setDevicePixelRatio(scale);
        m_drawn->insert(key, drawn);
        return drawn;
    }

    // Requests for a scaled pixmap that come through Qt's generic hook are sent to the same cached
    // path; other ids keep the base class's behaviour.
    void virtual_hook(int id, void* data) override {
        if (id != ScaledPixmapHook) return QIconEngine::virtual_hook(id, data);
        auto* arg = static_cast<ScaledPixmapArgument*>(data);
        arg->pixmap = scaledPixmap(arg->size, arg->mode, arg->state, arg->scale);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // A painter without a device counts as ratio 1.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        if (!(scale > 1.0)) return m_base.paint(painter, rect, Qt::AlignCenter, mode, state);
        // The logical rectangle is turned into device pixels for the drawing: 20 by 20 at a ratio
        // of 1.5 asks for 30 by 30, which then fills the 20 by 20 rectangle pixel for pixel.
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

private:
    struct Key {
        int width, height, mode, state;
        qreal scale;
        bool operator==(const Key&) const = default;
    };
    // Hashes the same five fields that the defaulted equality compares; a field added to Key has
    // to be added here too, or keys differing only in it will share a hash.
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.width, key.height, key.mode, key.state, key.scale);
    }
    using Drawn = QHash<Key, QPixmap>;

    QIcon m_base;
    DrawIconAtScale m_draw;
    std::shared_ptr<Drawn> m_drawn;  // shared by the copies of the icon
};

}  // namespace

// The returned QIcon takes ownership of the engine.
QIcon DrawnIcon(const QIcon& base, DrawIconAtScale draw) {
    return QIcon(new DrawnIconEngine(base, std::move(draw)));
}

}  // namespace vopralis
