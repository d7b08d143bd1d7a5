#pragma once
// Every picture the button library holds, painted in a fixed order.

#include <QImage>
#include <QString>
#include <vector>

namespace pictures {

struct Picture {
    QString name;
    QImage image;
};

// Needs a QGuiApplication (fonts). The same build always paints the same pixels.
std::vector<Picture> paintAll();

} // namespace pictures
