/*
 * Keeps pictures as ARGB images of one common size, handed out by index as an image, pixmap or
 * icon. Adding masks first, scales second and appends last; readers get a null result for an index
 * outside the list.
 */
#include "imagelist.h"

namespace ui {

ImageList::ImageList(int width, int height, QObject *parent)
    : QObject(parent), m_width(width), m_height(height)
{
}

void ImageList::clear()
{
    m_pictures.clear();
}

int ImageList::add(const QPixmap &picture, std::optional<QColor> maskColour)
{
    return add(picture.toImage(), maskColour);
}

int ImageList::add(const QImage &picture, std::optional<QColor> maskColour)
{
    QImage img;
    if (picture.isNull()) {
        img = QImage(m_width, m_height, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so the placeholder has to be cleared
        // explicitly.
        img.fill(Qt::transparent);
    } else {
        img = picture.convertToFormat(QImage::Format_ARGB32);
        // The mask comes before any scaling, which would blend the mask colour into its
        // neighbours and leave a fringe.
        if (maskColour) {
            // Alpha is left out on both sides of the comparison, so a pixel matches on red, green
            // and blue alone.
            const QRgb mask = maskColour->rgb() & RGB_MASK;
            for (int y = 0; y < img.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    if ((line[x] & RGB_MASK) == mask)
                        line[x] = 0;
            }
        }
        if (img.size() != QSize(m_width, m_height))
            img = img.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    m_pictures.append(img);
    // The first picture gets 0; indexes stay valid until clear(), since pictures are only
    // appended.
    return int(m_pictures.size()) - 1;
}

QImage ImageList::image(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_pictures[index];
}

QPixmap ImageList::pixmap(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return QPixmap::fromImage(m_pictures[index]);
}

QIcon ImageList::icon(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return QIcon(pixmap(index));
}

} // namespace ui
