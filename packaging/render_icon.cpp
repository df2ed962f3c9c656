// Writes the program's icon as PNG files of the hicolor icon theme, from the drawing the window
// uses: render_icon OUTDIR SIZE... writes OUTDIR/<SIZE>x<SIZE>/apps/quendril.png.
// Runs at build time on Qt's offscreen platform.
#include "ui/app_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: render_icon OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QIcon icon = quendril::ui::AppIcon();
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // The icon draws every size it is asked for.
        const QImage image = size > 0 ? icon.pixmap(QSize(size, size)).toImage() : QImage();
        if (size <= 0 || image.isNull()) {
            std::fprintf(stderr, "render_icon: no picture for size '%s'\n", argv[i]);
            return 1;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        const QString file = dir + QStringLiteral("/quendril.png");
        if (!QDir().mkpath(dir) || !image.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
