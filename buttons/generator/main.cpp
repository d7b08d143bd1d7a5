// Build tool: paints the button library's pictures and writes them, with the resource
// collection file that lists them, into the folder given on the command line.
// The pictures are the suite's own drawings (see motifs.cpp); nothing is taken from elsewhere.
#include "motifs.h"
#include "pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace {

// Writes whole files only, and leaves a file alone when its content is unchanged so that
// a rebuild does not touch what depends on it.
bool writeIfChanged(const QString &path, const QByteArray &content)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // The generator runs in the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: buttons_generator <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "buttons_generator: cannot create %s\n", argv[1]);
        return 1;
    }
    const QFontInfo font{QFont(motif::fontFamily())};
    if (font.family() != motif::fontFamily())
        std::fprintf(stderr, "buttons_generator: warning: font %s is missing, lettering uses %s\n",
                     qPrintable(motif::fontFamily()), qPrintable(font.family()));

    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/kelm/buttons\">\n";
    for (const pictures::Picture &picture : pictures::paintAll()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.image.save(&buffer, "PNG")) {
            std::fprintf(stderr, "buttons_generator: cannot encode %s\n", qPrintable(picture.name));
            return 1;
        }
        const QString fileName = picture.name + QStringLiteral(".png");
        if (!writeIfChanged(out.filePath(fileName), png)) {
            std::fprintf(stderr, "buttons_generator: cannot write %s\n", qPrintable(out.filePath(fileName)));
            return 1;
        }
        qrc += "  <file alias=\"" + picture.name.toLatin1() + "\">" + fileName.toLatin1() + "</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    if (!writeIfChanged(out.filePath(QStringLiteral("buttons.qrc")), qrc)) {
        std::fprintf(stderr, "buttons_generator: cannot write buttons.qrc\n");
        return 1;
    }
    return 0;
}
