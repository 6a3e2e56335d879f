// iconrender <svg> <folder> <size>...: draws the scalable program icon as
// PNG pictures of each size given, for the icon theme's fixed-size folders:
// <folder>/<size>x<size>/apps/<name of the svg>.png.
//
// It reads the SVG through Qt's SVG image plugin (the one the program itself
// draws its pictures with), so the build needs nothing more to make them.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: iconrender <svg> <folder> <size>...\n");
        return 2;
    }
    // No screen is needed to draw into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString name = QFileInfo(svg).completeBaseName();
    for (int i = 3; i < argc; ++i) {
        std::size_t used = 0;
        int size = 0;
        try {
            size = std::stoi(argv[i], &used);
        } catch (...) {
        }
        if (used == 0 || argv[i][used] != '\0' || size < 1 || size > 1024) {
            std::fprintf(stderr, "iconrender: not a size: %s\n", argv[i]);
            return 2;
        }
        QImageReader reader(svg, "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull() || image.size() != QSize(size, size)) {
            std::fprintf(stderr, "iconrender: cannot draw %s at %dx%d: %s\n", qPrintable(svg), size, size,
                         qPrintable(reader.errorString()));
            return 1;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString png = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !image.save(png, "PNG")) {
            std::fprintf(stderr, "iconrender: cannot write %s\n", qPrintable(png));
            return 1;
        }
    }
    return 0;
}
