// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

import Ovra.Analytics
import Ovra.Calculator
import Ovra.Credit
import Ovra.Kit
import Ovra.Shell
import Ovra.Storage
import Ovra.Session
import Ovra.Shop
import Ovra.Org
import Ovra.Sales
import Ovra.Settings
import Ovra.Stock

// What surrounds every signed-in page: the app bar (logo, chosen store, colour and
// theme buttons) and the navigation, a bottom bar and the drawer below 640 wide, a
// side menu from 640. The pages follow the router's stack; pages that are not built
// yet show their placeholder.
Page {
    id: shell

    required property url logoSource
    // Pages by location; any other location shows its placeholder. The page stack builds
    // them in this file's context, and the components lent to other files are built there
    // by instantiators, so every component here can be bound to this file.
    property var pages: ({
        "/sales": salesPage,
        "/overview": overviewPage,
        "/calculator": calculatorPage,
        "/items": itemsPage,
        "/inventory": stockPage,
        "/inventory/movements": movementHistoryPage,
        "/admins": adminsPage,
        "/customers": customersPage,
        "/expenses": expensesPage,
        "/loans": loansPage,
        "/loans/ledger": ledgerPage,
    })
    readonly property bool wide: layoutRule.value
    readonly property alias drawer: drawer
    readonly property alias branches: branches
    readonly property alias settingsSheet: settingsSheet
    readonly property alias contactSheet: contactSheet
    readonly property alias pageStack: pageStack

    objectName: "appShell"

    Component.onCompleted: {
        NavMenu.build()
        Accounts.refreshSessionOnce()
        shell.sync(Router.Replaced)
    }

    // Brings the page stack in line with the router's, following how its stack changed.
    function sync(change) {
        const location = Router.location
        if (!Router.insideShell(location))
            return
        if (change === Router.Popped && pageStack.depth > 1) {
            pageStack.pop()
            return
        }
        const page = shell.pageFor(location)
        if (pageStack.depth === 0)
            pageStack.push(page.component, page.properties, StackView.Immediate)
        else if (change === Router.Pushed)
            pageStack.push(page.component, page.properties)
        else {
            // Another section: its page cross-fades over the whole stack rather than cutting in.
            pageStack.replace(null, page.component, page.properties)
        }
    }

    function pageFor(location) {
        const properties = {
            location: location,
            heading: Router.titleOf(location),
            purpose: Router.purposeOf(location)
        }
        return { component: shell.pages[Router.routeOf(location)] ?? placeholder, properties: properties }
    }

    // Every logout goes through here, from the side menu or the settings; logging out
    // erases the cache, unsent sales with it, so the guard asks first when there are any.
    LogoutGuard {
        id: logoutGuard
        unsent: BulkSales
        session: Session
        onConfirmationNeeded: confirmLogout.open()
        onLoggedOut: Router.go(Router.loginLocation)
    }
    ConfirmDialog {
        id: confirmLogout
        objectName: "confirmLogout"
        title: qsTr("Log out?")
        message: BulkSales.lossText
        confirmColor: "#F44336"
        onAnswered: function (confirmed) { logoutGuard.answer(confirmed) }
    }

    Connections {
        target: Router
        function onNavigated(change) { shell.sync(change) }
    }

    BreakpointValue {
        id: layoutRule
        windowWidth: shell.width
        fallback: false
        at640: true
    }
    BreakpointValue {
        id: sideWidth
        windowWidth: shell.width
        fallback: 120
        at1024: 300
    }

    MemberCard {
        id: member
        session: Session
    }

    Component {
        id: adminsPage
        AdminsPage {}
    }
    Component {
        id: customersPage
        CustomersPage {
            onOpenLedger: function (customerId) { Router.push(Router.ledgerLocation(customerId)) }
        }
    }
    Component {
        id: loansPage
        LoansPage {
            onOpenLedger: function (customerId) { Router.push(Router.ledgerLocation(customerId)) }
        }
    }
    Component {
        id: ledgerPage
        LedgerPage {
            customerId: Router.ledgerCustomerOf(location)
        }
    }
    Component {
        id: expensesPage
        ExpensesPage {}
    }
    Component {
        id: itemsPage
        ItemsPage {
            saleCard: itemSaleCard
        }
    }

    // The item details belong to the stock pages, below the sales; the sales lend them their card.
    Component {
        id: itemSaleCard
        ItemSaleCard {
            sheets: itemSaleSheets
        }
    }
    SaleSheets {
        id: itemSaleSheets
    }

    Component {
        id: salesPage
        SalesPage {
            itemSheets: saleItemSheets
        }
    }

    // The sale form opens the stock's sheets over an item; the stock lends them.
    Component {
        id: saleItemSheets
        SaleItemSheets {
            saleCard: itemSaleCard
        }
    }

    Component {
        id: overviewPage
        OverviewPage {}
    }
    Component {
        id: calculatorPage
        CalculatorPage {}
    }
    Component {
        id: stockPage
        StockPage {
            saleCard: itemSaleCard
            onOpenHistory: Router.push("/inventory/movements")
            onOpenCatalogue: Router.push("/items")
        }
    }

    Component {
        id: movementHistoryPage
        MovementHistoryPage {}
    }

    Component {
        id: placeholder
        PlaceholderPage {
            property string location
        }
    }

    header: ToolBar {
        objectName: "appBar"
        Material.background: shell.Material.background
        Material.elevation: 0
        implicitHeight: 110

        RowLayout {
            anchors.fill: parent
            spacing: 0

            IconButton {
                objectName: "drawerButton"
                visible: !Router.canPop
                iconName: "menu"
                label: qsTr("Menu")
                onClicked: drawer.open()
            }
            IconButton {
                objectName: "backButton"
                visible: Router.canPop
                iconName: "arrow_back"
                label: qsTr("Back")
                onClicked: Router.pop()
            }
            ColumnLayout {
                spacing: 0
                Image {
                    objectName: "appBarLogo"
                    source: shell.logoSource
                    sourceSize.width: 80
                    sourceSize.height: 80
                    Layout.preferredHeight: 80
                    fillMode: Image.PreserveAspectFit
                }
                Label {
                    objectName: "chosenStoreName"
                    visible: Stores.showChosenName
                    textFormat: Text.PlainText
                    text: Stores.chosenStoreName
                    font.pixelSize: 13
                }
            }
            // A layout grows no wider than its children allow, so the free space is
            // a spacer of its own: it keeps the actions at the bar's end.
            Item {
                Layout.fillWidth: true
            }
            ThemeActions {
                Layout.fillWidth: false
            }
        }
    }

    footer: BottomBar {
        visible: !shell.wide
        location: Router.location
        onNavigate: function (location) { Router.go(location) }
        onOpenStores: branches.open()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        SideMenu {
            visible: shell.wide
            member: member
            location: Router.location
            showLabels: sideWidth.value > 120
            Layout.preferredWidth: sideWidth.value
            Layout.fillHeight: true
            onNavigate: function (location) { Router.go(location) }
            onOpenStores: branches.open()
            onLogout: logoutGuard.logout()
        }

        StackView {
            id: pageStack
            objectName: "pageStack"
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Fade pages cross-fade; slide pages come in from 90 % of the width; 300 ms, linear.
            replaceEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 } }
            replaceExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300 } }
            pushEnter: Transition {
                NumberAnimation { property: "x"; from: pageStack.width * 0.9; to: 0; duration: 300 }
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
            }
            pushExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 1; duration: 300 } }
            popEnter: Transition { NumberAnimation { property: "opacity"; from: 1; to: 1; duration: 300 } }
            popExit: Transition {
                NumberAnimation { property: "x"; from: 0; to: pageStack.width * 0.9; duration: 300 }
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300 }
            }
        }
    }

    // Back from a page pushed over another: Escape or Alt+Left.
    Shortcut {
        sequences: ["Escape", "Alt+Left"]
        enabled: Router.canPop
        onActivated: Router.pop()
    }

    NavDrawer {
        id: drawer
        member: member
        windowWidth: shell.width
        onPushLocation: function (location) { Router.push(location) }
        onOpenSettings: settingsSheet.open()
        onOpenContact: contactSheet.open()
    }

    BranchesSheet {
        id: branches
        onOpenStock: Router.go(Router.inventoryLocation)
    }

    SettingsSheet {
        id: settingsSheet
        logoutGuard: logoutGuard
    }

    ContactSheet {
        id: contactSheet
    }
}
