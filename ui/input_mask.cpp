/*
 * Translates a mask character by character into Qt's notation and appends the blank character.
 */
#include "ui/input_mask.h"

#include "ui/qt_text.h"

#include <QStringList>

namespace quendril::ui {

// "9999;0; " splits into "9999", "0" and " " and gives "0000; "; the middle part is not read.
QString QtInputMask(std::string_view mask)
{
    const QStringList parts = Q(mask).split(u';');
    QString out;
    for (QChar ch : parts.value(0)) {
        switch (ch.unicode()) {
        case '9': out += u'0'; break;
        case '0': out += u'9'; break;
        case 'L': out += u'A'; break;
        case 'l': out += u'a'; break;
        case 'A': out += u'N'; break;
        case 'a': out += u'n'; break;
        case 'C': out += u'X'; break;
        case 'c': out += u'x'; break;
        default:
            // A literal that Qt would take for a mask code gets a backslash.
            if (QStringLiteral("AaNnXx9DdHhBb#>!<{}[]\\").contains(ch)) out += u'\\';
            out += ch;
        }
    }
    // Without a third part the blank is "_"; an empty third part gives a space.
    const QString blank = parts.size() > 2 ? parts[2] : QStringLiteral("_");
    return out + u';' + (blank.isEmpty() ? QStringLiteral(" ") : blank.left(1));
}

} // namespace quendril::ui
