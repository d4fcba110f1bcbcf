<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="am" sourcelanguage="en">
<context>
    <name>BusyLabelButton</name>
    <message>
        <location filename="../kit/BusyLabelButton.qml" line="+41" />
        <source>Loading</source>
        <translation>በመጫን ላይ</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <location filename="../kit/ConfirmDialog.qml" line="+55" />
        <source>Cancel</source>
        <translation>ይቅር</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Confirm</source>
        <translation>አረጋግጥ</translation>
    </message>
</context>
<context>
    <name>FormTextField</name>
    <message>
        <location filename="../kit/FormTextField.qml" line="+144" />
        <source>Hide password</source>
        <translation>የይለፍ ቃሉን ደብቅ</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Show password</source>
        <translation>የይለፍ ቃሉን አሳይ</translation>
    </message>
</context>
<context>
    <name>ItemDetailsDialog</name>
    <message>
        <location filename="../stock/ItemDetailsDialog.qml" line="+78" />
        <source>Close</source>
        <translation>ዝጋ</translation>
    </message>
</context>
<context>
    <name>NavDrawer</name>
    <message>
        <location filename="../shell/NavDrawer.qml" line="+62" />
        <source>%1, %2</source>
        <translation>%1፣ %2</translation>
    </message>
    <message>
        <location line="+40" />
        <source>Company</source>
        <translation>ድርጅት</translation>
    </message>
    <message>
        <location line="+57" />
        <source>Coming soon</source>
        <translation>በቅርቡ</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Settings</source>
        <translation>ቅንብሮች</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Contact us</source>
        <translation>ያግኙን</translation>
    </message>
</context>
<context>
    <name>NavMenu</name>
    <message>
        <location filename="../shell/navmenu.cpp" line="+26" />
        <source>Analytics</source>
        <translation>ትንታኔ</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Sales</source>
        <translation>ሽያጭ</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Calculator</source>
        <translation>ማስያ</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Stock</source>
        <translation>ክምችት</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Shops</source>
        <translation>ሱቆች</translation>
    </message>
    <message>
        <location line="+53" />
        <source>Items</source>
        <translation>ዕቃዎች</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Expenses</source>
        <translation>ወጪዎች</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Loans</source>
        <translation>ዱቤ</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Admins</source>
        <translation>ሠራተኞች</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Customers</source>
        <translation>ደንበኞች</translation>
    </message>
</context>
<context>
    <name>Router</name>
    <message>
        <location filename="../shell/router.cpp" line="+22" />
        <source>Login</source>
        <translation>መግቢያ</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Analytics</source>
        <translation>ትንታኔ</translation>
    </message>
    <message>
        <location line="+1" />
        <source>The weekly and yearly overview of sales, profit and expenses, with the profit charts.</source>
        <translation>የሽያጭ፣ የትርፍና የወጪዎች ሳምንታዊና ዓመታዊ አጠቃላይ እይታ ከትርፍ ገበታዎች ጋር።</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Sales</source>
        <translation>ሽያጭ</translation>
    </message>
    <message>
        <location line="+1" />
        <source>The day dashboard: the sale form, the day's summary cards and the sales of the day.</source>
        <translation>የቀኑ ገጽ፦ የሽያጭ ቅጽ፣ የቀኑ ማጠቃለያ ካርዶችና የቀኑ ሽያጮች።</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Stock</source>
        <translation>ክምችት</translation>
    </message>
    <message>
        <location line="+1" />
        <source>The stock of each item in each store, with adding, changing and transferring stock and the shortages.</source>
        <translation>የእያንዳንዱ ዕቃ ክምችት በየመደብሩ፣ ክምችት መጨመር፣ ማስተካከልና ማዘዋወር እንዲሁም ጉድለቶች።</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Movement History</source>
        <translation>የእንቅስቃሴ ታሪክ</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Every addition, transfer and change of stock, newest first.</source>
        <translation>እያንዳንዱ የክምችት ጭማሪ፣ ማዘዋወርና ማስተካከያ፣ አዲሱ መጀመሪያ።</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Calculator</source>
        <translation>ማስያ</translation>
    </message>
    <message>
        <location line="+0" />
        <source>An on-screen calculator.</source>
        <translation>በማያ ገጹ ላይ ያለ ማስያ።</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Admins</source>
        <translation>ሠራተኞች</translation>
    </message>
    <message>
        <location line="+1" />
        <source>The staff accounts of the organisation, their roles and the stores they work in.</source>
        <translation>የድርጅቱ ሠራተኞች መለያዎች፣ ሚናዎቻቸውና የሚሠሩባቸው መደብሮች።</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Items</source>
        <translation>ዕቃዎች</translation>
    </message>
    <message>
        <location line="+0" />
        <source>The catalogue of items, with adding and editing items.</source>
        <translation>የዕቃ ዝርዝር፣ ዕቃ መጨመርና ማስተካከልን ጨምሮ።</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Expenses</source>
        <translation>ወጪዎች</translation>
    </message>
    <message>
        <location line="+0" />
        <source>One-off and recurring expenses by day, month and year.</source>
        <translation>የአንድ ጊዜና ተደጋጋሚ ወጪዎች በቀን፣ በወርና በዓመት።</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Customers</source>
        <translation>ደንበኞች</translation>
    </message>
    <message>
        <location line="+0" />
        <source>The customers of the organisation and their details.</source>
        <translation>የድርጅቱ ደንበኞችና ዝርዝራቸው።</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Loans</source>
        <translation>ዱቤ</translation>
    </message>
    <message>
        <location line="+0" />
        <source>What each customer owes, with the total owed.</source>
        <translation>እያንዳንዱ ደንበኛ ያለበት ዕዳ ከጠቅላላ ዕዳው ጋር።</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Ledger</source>
        <translation>መዝገብ</translation>
    </message>
    <message>
        <location line="+1" />
        <source>A customer's sales on credit and payments, with the running balance.</source>
        <translation>የደንበኛው የዱቤ ሽያጮችና ክፍያዎች ከቀሪ ሒሳቡ ጋር።</translation>
    </message>
</context>
<context>
    <name>RowMenuButton</name>
    <message>
        <location filename="../kit/RowMenuButton.qml" line="+23" />
        <source>More actions</source>
        <translation>ተጨማሪ ድርጊቶች</translation>
    </message>
    <message>
        <location line="+1" />
        <source>More actions for %1</source>
        <translation>ለ%1 ተጨማሪ ድርጊቶች</translation>
    </message>
</context>
<context>
    <name>SearchPicker</name>
    <message>
        <location filename="../kit/SearchPicker.qml" line="+29" />
        <source>Search Item Name</source>
        <translation>የዕቃ ስም ፈልግ</translation>
    </message>
    <message>
        <location line="+28" />
        <source>No Suggestions</source>
        <translation>ምንም ጥቆማ የለም</translation>
    </message>
</context>
<context>
    <name>SettingsSheet</name>
    <message>
        <location filename="../settings/SettingsSheet.qml" line="+23" />
        <source>Settings</source>
        <translation>ቅንብሮች</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Sales</source>
        <translation>ሽያጭ</translation>
    </message>
    <message>
        <location line="+9" />
        <location line="+5" />
        <location line="+5" />
        <source>Bulk Selling</source>
        <translation>ሽያጭ ማጠራቀም</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Receipts</source>
        <translation>ደረሰኞች</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Change Password</source>
        <translation>የይለፍ ቃል ቀይር</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Themes</source>
        <translation>ገጽታዎች</translation>
    </message>
    <message>
        <location line="+7" />
        <location line="+6" />
        <location line="+7" />
        <source>Language</source>
        <translation>ቋንቋ</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Server: %1</source>
        <translation>አገልጋይ፦ %1</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Server</source>
        <translation>አገልጋይ</translation>
    </message>
    <message>
        <location line="+14" />
        <source>Cache Info</source>
        <translation>የማከማቻ መረጃ</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Logout</source>
        <translation>ውጣ</translation>
    </message>
</context>
<context>
    <name>TitledSheet</name>
    <message>
        <location filename="../kit/TitledSheet.qml" line="+124" />
        <source>Close</source>
        <translation>ዝጋ</translation>
    </message>
</context>
</TS>