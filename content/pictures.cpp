#include "pictures.h"

#include <stdexcept>

namespace content {

const char16_t *const BattlePictureTitle =
    u"La batalla de Boyacá, 7 de agosto de 1819. Ilustración hecha para esta evaluación";

const QImage &picture(int page)
{
    static const QImage pictures[] = {QImage(QStringLiteral(":/content/battle.jpg")),
                                      QImage(QStringLiteral(":/content/flag.jpg"))};
    if (page < 1 || page > 2)
        throw std::out_of_range("no such page");
    return pictures[page - 1];
}

} // namespace content
