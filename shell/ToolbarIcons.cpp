/*
 * Looks up a toolbar key in a fixed table of SVG resource paths and hands back the caller's
 * fallback when the key is unknown or its picture does not render.
 */
#include "shell/ToolbarIcons.h"

namespace {

struct Picture {
    const char* key;
    const char* file;
};

constexpr Picture kPictures[] = {
    {"TNewFile", ":/toolbar/new.svg"},   {"TOpenFile", ":/toolbar/open.svg"},
    {"TSaveFile", ":/toolbar/save.svg"}, {"TCommRead", ":/toolbar/read.svg"},
    {"TCommPort", ":/toolbar/port.svg"}, {"TCommWrite", ":/toolbar/write.svg"},
    {"TAbout", ":/toolbar/about.svg"},
};

}  // namespace

QIcon ToolbarIcon(const QString& key, const QIcon& fallback)
{
    for (const Picture& p : kPictures) {
        // Keys must match exactly, case included.
        if (key != QLatin1String(p.key))
            continue;
        QIcon icon(QString::fromLatin1(p.file));
        // Without the SVG engine the file loads as no picture at all.
        return icon.isNull() || icon.pixmap(16, 16).isNull() ? fallback : icon;
    }
    return fallback;
}
