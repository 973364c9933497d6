#include "pictures.h"

#include <stdexcept>

namespace content {

const char16_t *pictureTitle(int page)
{
    switch (page) {
    case 1:
        return u"La batalla de Boyacá, 7 de agosto de 1819. Ilustración hecha para esta evaluación";
    case 2:
        return u"La bandera de Colombia con el escudo de la república";
    default:
        throw std::out_of_range("no such page");
    }
}

const QImage &picture(int page)
{
    static const QImage pictures[] = {QImage(QStringLiteral(":/content/battle.jpg")),
                                      QImage(QStringLiteral(":/content/flag.jpg"))};
    if (page < 1 || page > 2)
        throw std::out_of_range("no such page");
    return pictures[page - 1];
}

} // namespace content
