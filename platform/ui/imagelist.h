#pragma once
// A list of equally sized pictures that buttons, toolbars and menus take by index.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <optional>

namespace ui {

class ImageList : public QObject {
    Q_OBJECT
public:
    ImageList(int width, int height, QObject *parent = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return int(m_pictures.size()); }
    void clear();

    // Adds a picture and returns its index. With a mask colour, pixels of that colour become
    // transparent. A picture of another size is scaled to the list's size; a null picture
    // takes its place as a fully transparent one, so the indexes after it stay as counted.
    int add(const QPixmap &picture, std::optional<QColor> maskColour = std::nullopt);
    int add(const QImage &picture, std::optional<QColor> maskColour = std::nullopt);
    // The picture at `index`; a null pixmap for an index outside the list.
    QPixmap pixmap(int index) const;
    QImage image(int index) const;
    // The picture as an icon for buttons, actions and menus; a null icon outside the list.
    QIcon icon(int index) const;

    // Drawing with transparency (the pictures' mask) or opaque.
    bool transparentDrawing() const { return m_transparent; }
    void setTransparentDrawing(bool on) { m_transparent = on; }

private:
    int m_width, m_height;
    bool m_transparent = false;
    QList<QImage> m_pictures;
};

} // namespace ui
