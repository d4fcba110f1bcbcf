// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

import Ovra.Kit
import Ovra.Sales
import Ovra.Session

// A sale among an item's details: the records' sale card, fed with the sale record the
// details hold rather than a row of a day list.
SaleCard {
    id: itemSaleCard

    // The Sale record of the details' row; set by the loader that makes the card.
    property var sale

    // The sheets' owner reads the details again; this card tells it when its own sale changed.
    signal changed()

    // The row's texts are written when it is made: a new interface language makes it again.
    model: {
        Language.code
        return SaleRows.fromSale(itemSaleCard.sale, Session)
    }

    Connections {
        target: itemSaleCard.sheets
        function onChanged(saleId) {
            if (saleId === itemSaleCard.model?.saleId)
                itemSaleCard.changed()
        }
    }
}
