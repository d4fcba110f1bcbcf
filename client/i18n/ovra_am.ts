<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="am" sourcelanguage="en">
<context>
    <name>AccountService</name>
    <message>
        <location filename="../app/clientapp.cpp" line="+91"/>
        <source>Stores Fetched!</source>
        <translation>መደብሮች ተጭነዋል!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Items Fetched!</source>
        <translation>ዕቃዎች ተጭነዋል!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Inventories Fetched!</source>
        <translation>ክምችቶች ተጭነዋል!</translation>
    </message>
    <message>
        <location filename="../session/accountservice.cpp" line="+24"/>
        <source>Access Granted</source>
        <translation>ገብተዋል</translation>
    </message>
</context>
<context>
    <name>AddItemForm</name>
    <message>
        <location filename="../stock/additemform.cpp" line="+12"/>
        <source>Name is required</source>
        <translation>ስም ያስፈልጋል</translation>
    </message>
</context>
<context>
    <name>AddItemSheet</name>
    <message>
        <location filename="../stock/AddItemSheet.qml" line="+18"/>
        <source>Add New Item</source>
        <translation>አዲስ ዕቃ ጨምር</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Name</source>
        <translation>ስም</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Barcode</source>
        <translation>ባርኮድ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scan or type; several apart by commas</source>
        <translation>ስካን ያድርጉ ወይም ይጻፉ፤ ብዙ ከሆኑ በኮማ (,) ይለዩ</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Description (optional)</source>
        <translation>መግለጫ (አማራጭ)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
</context>
<context>
    <name>AddStockForm</name>
    <message>
        <location filename="../stock/addstockform.cpp" line="+15"/>
        <source>Unit Price Required!</source>
        <translation>ነጠላ ዋጋ ያስፈልጋል!</translation>
    </message>
</context>
<context>
    <name>AddStockSheet</name>
    <message>
        <location filename="../stock/AddStockSheet.qml" line="+22"/>
        <source>Add</source>
        <translation>ጨምር</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Choose Store</source>
        <translation>መደብር ምረጥ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Quantity</source>
        <translation>ብዛት</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Unit Price</source>
        <translation>ነጠላ ዋጋ</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+24"/>
        <source>Add Note</source>
        <translation>ማስታወሻ ጨምር</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Hide Note</source>
        <translation>ማስታወሻ ደብቅ</translation>
    </message>
</context>
<context>
    <name>AdminForm</name>
    <message>
        <location filename="../org/adminform.cpp" line="+10"/>
        <source>required</source>
        <translation>ያስፈልጋል</translation>
    </message>
</context>
<context>
    <name>AdminFormSheet</name>
    <message>
        <location filename="../org/AdminFormSheet.qml" line="+16"/>
        <source>Add new admin</source>
        <translation>አዲስ ሠራተኛ ጨምር</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>First Name</source>
        <translation>ስም</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Last Name</source>
        <translation>የአባት ስም</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Email</source>
        <translation>ኢሜይል</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Role</source>
        <translation>ሚና</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Choose Admin&apos;s Store</source>
        <translation>የሠራተኛውን መደብር ምረጥ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
</context>
<context>
    <name>AdminRole</name>
    <message>
        <location filename="../org/domainlabels.cpp" line="+9"/>
        <source>Head</source>
        <translation>ባለቤት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Manager</source>
        <translation>ሥራ አስኪያጅ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Employee</source>
        <translation>ሠራተኛ</translation>
    </message>
</context>
<context>
    <name>AdminStoreForm</name>
    <message>
        <location filename="../org/adminstoreform.cpp" line="+11"/>
        <source>required</source>
        <translation>ያስፈልጋል</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Admin is not assigned to any store!</source>
        <translation>ሠራተኛው በየትኛውም መደብር አልተመደበም!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Admin is already in all stores!</source>
        <translation>ሠራተኛው አስቀድሞ በሁሉም መደብሮች አለ!</translation>
    </message>
</context>
<context>
    <name>AdminStoreSheet</name>
    <message>
        <location filename="../org/AdminStoreSheet.qml" line="+17"/>
        <source>Remove admin from store</source>
        <translation>ሠራተኛን ከመደብር አስወግድ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add admin to store</source>
        <translation>ሠራተኛን ወደ መደብር ጨምር</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Choose Store</source>
        <translation>መደብር ምረጥ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Remove</source>
        <translation>አስወግድ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add</source>
        <translation>ጨምር</translation>
    </message>
</context>
<context>
    <name>AdminsPage</name>
    <message>
        <location filename="../org/AdminsPage.qml" line="+49"/>
        <source>Admins</source>
        <translation>ሠራተኞች</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Refresh</source>
        <translation>አድስ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add new admin</source>
        <translation>አዲስ ሠራተኛ ጨምር</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>Add To Store</source>
        <translation>ወደ መደብር ጨምር</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Remove From Store</source>
        <translation>ከመደብር አስወግድ</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+42"/>
        <source>Change Role</source>
        <translation>ሚና ቀይር</translation>
    </message>
    <message>
        <location line="-37"/>
        <location line="+48"/>
        <source>Delete</source>
        <translation>ሰርዝ</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>Add To
Store</source>
        <translation>ወደ መደብር
ጨምር</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Add %1 to a store</source>
        <translation>%1ን ወደ መደብር ጨምር</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Remove
From Store</source>
        <translation>ከመደብር
አስወግድ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remove %1 from a store</source>
        <translation>%1ን ከመደብር አስወግድ</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Change the role of %1</source>
        <translation>የ%1ን ሚና ቀይር</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Delete %1</source>
        <translation>%1ን ሰርዝ</translation>
    </message>
</context>
<context>
    <name>ApiClient</name>
    <message>
        <location filename="../net/apiclient.cpp" line="+257"/>
        <source>Connection timeout, try on better connection!</source>
        <translation>ግንኙነቱ ጊዜው አልፏል፤ በተሻለ ግንኙነት እንደገና ሞክር!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Something wrong happened, Try Again!</source>
        <translation>የሆነ ችግር ተፈጥሯል፤ እንደገና ሞክር!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Internet not available, please connect and try again!</source>
        <translation>ኢንተርኔት የለም፤ እባክህ ተገናኝና እንደገና ሞክር!</translation>
    </message>
</context>
<context>
    <name>AppShell</name>
    <message>
        <location filename="../shell/AppShell.qml" line="+102"/>
        <source>Log out?</source>
        <translation>ልውጣ?</translation>
    </message>
    <message>
        <location line="+131"/>
        <source>Menu</source>
        <translation>ምናሌ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Back</source>
        <translation>ተመለስ</translation>
    </message>
</context>
<context>
    <name>BranchesModel</name>
    <message>
        <location filename="../org/branchesmodel.cpp" line="+76"/>
        <source>No Address</source>
        <translation>አድራሻ የለም</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Shops</source>
        <translation>ሱቆች</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Storages</source>
        <translation>መጋዘኖች</translation>
    </message>
    <message>
        <location filename="../org/branchesmodel.h" line="+69"/>
        <source>No shops found! please create 1 to preceed!</source>
        <translation>ምንም ሱቅ አልተገኘም! ለመቀጠል እባክዎ አንድ ይፍጠሩ!</translation>
    </message>
</context>
<context>
    <name>BranchesSheet</name>
    <message>
        <location filename="../org/BranchesSheet.qml" line="+22"/>
        <source>Branches</source>
        <translation>ቅርንጫፎች</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Refresh</source>
        <translation>አድስ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>All stores</source>
        <translation>ሁሉም መደብሮች</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+172"/>
        <source>Add New Shop</source>
        <translation>አዲስ ሱቅ ጨምር</translation>
    </message>
    <message>
        <location line="-36"/>
        <location line="+14"/>
        <location line="+29"/>
        <source>Edit</source>
        <translation>አስተካክል</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Edit %1</source>
        <translation>%1ን አስተካክል</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>SAVE</source>
        <translation>አስቀምጥ</translation>
    </message>
</context>
<context>
    <name>BulkRecordCard</name>
    <message>
        <location filename="../sales/BulkRecordCard.qml" line="+113"/>
        <location line="+27"/>
        <source>Delete</source>
        <translation>ሰርዝ</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Delete %1</source>
        <translation>ሰርዝ፦ %1</translation>
    </message>
</context>
<context>
    <name>BulkRecordsModel</name>
    <message>
        <location filename="../sales/bulkrecordsmodel.cpp" line="+41"/>
        <source>No sales are waiting to be sent. While &quot;Bulk Selling&quot; is on, new sales gather here.</source>
        <translation>የሚላክ ሽያጭ የለም። &quot;ሽያጭ ማጠራቀም&quot; ሲበራ አዲስ ሽያጮች እዚህ ይጠራቀማሉ።</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+2"/>
        <source>Added At: %1</source>
        <translation>የገባበት፦ %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Credit • %1 • paid %2 of %3</source>
        <translation>ዱቤ • %1 • ከ%3 %2 ተከፍሏል</translation>
    </message>
</context>
<context>
    <name>BulkRecordsSheet</name>
    <message>
        <location filename="../sales/BulkRecordsSheet.qml" line="+44"/>
        <source>Confirm</source>
        <translation>አረጋግጥ</translation>
    </message>
</context>
<context>
    <name>BulkSalesBar</name>
    <message>
        <location filename="../sales/BulkSalesBar.qml" line="+40"/>
        <source>%1 Records</source>
        <translation>%1 መዝገቦች</translation>
    </message>
    <message>
        <location line="+14"/>
        <source> Record!</source>
        <translation> መዝገብ!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> Records!</source>
        <translation> መዝገቦች!</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+4"/>
        <source>Clear</source>
        <translation>አጽዳ</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+3"/>
        <source>See Details</source>
        <translation>ዝርዝሩን እይ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Clear Bulk Sales?</source>
        <translation>የተጠራቀሙት ሽያጮች ይጽዱ?</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Bulk Sales Records</source>
        <translation>የተጠራቀሙ ሽያጮች</translation>
    </message>
</context>
<context>
    <name>BulkSalesQueue</name>
    <message>
        <location filename="../sales/bulksalesqueue.cpp" line="+56"/>
        <source>%1, %2</source>
        <translation>%1፣ %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 and %2</source>
        <translation>%1 እና %2</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>No quantity and no price</source>
        <translation>ብዛትም ዋጋም የለውም</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No quantity</source>
        <translation>ብዛት የለውም</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No price</source>
        <translation>ዋጋ የለውም</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>An incomplete record</source>
        <translation>ያልተሟላ መዝገብ</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Record %1</source>
        <translation>መዝገብ %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 has no quantity and no price</source>
        <translation>%1 ብዛትም ዋጋም የለውም</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 has no quantity</source>
        <translation>%1 ብዛት የለውም</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 has no price</source>
        <translation>%1 ዋጋ የለውም</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is an incomplete record</source>
        <translation>%1 ያልተሟላ መዝገብ ነው</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cannot send: %1. Delete it and queue the sale again.</source>
        <translation>መላክ አልተቻለም፦ %1። ይሰርዙትና ሽያጩን እንደገና ያስገቡ።</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot send: %1. Delete them and queue the sales again.</source>
        <translation>መላክ አልተቻለም፦ %1። ይሰርዟቸውና ሽያጮቹን እንደገና ያስገቡ።</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>Bulk Sales Cleared!</source>
        <translation>የተጠራቀሙት ሽያጮች ጸድተዋል!</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>&quot;Confirm&quot; sends the first %1 sales; the other %2 sale stays for the next press.</source>
        <translation>&quot;አረጋግጥ&quot; የመጀመሪያዎቹን %1 ሽያጮች ይልካል፤ የቀረው %2 ሽያጭ በሚቀጥለው ጊዜ ይላካል።</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;Confirm&quot; sends the first %1 sales; the other %2 sales stay for the next press.</source>
        <translation>&quot;አረጋግጥ&quot; የመጀመሪያዎቹን %1 ሽያጮች ይልካል፤ የቀሩት %2 ሽያጮች በሚቀጥለው ጊዜ ይላካሉ።</translation>
    </message>
</context>
<context>
    <name>BusyLabelButton</name>
    <message>
        <location filename="../kit/BusyLabelButton.qml" line="+41"/>
        <source>Loading</source>
        <translation>በመጫን ላይ</translation>
    </message>
</context>
<context>
    <name>CacheInfo</name>
    <message>
        <location filename="../settings/cacheinfo.cpp" line="+53"/>
        <source>Cache cleared Successfully!</source>
        <translation>ማከማቻው በተሳካ ሁኔታ ጸድቷል!</translation>
    </message>
</context>
<context>
    <name>CacheInfoSheet</name>
    <message>
        <location filename="../settings/CacheInfoSheet.qml" line="+17"/>
        <source>Cache Info</source>
        <translation>የማከማቻ መረጃ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cache</source>
        <translation>ማከማቻ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This refers to the data that is stored in the device to help access resources like sales, inventory, items and many more for offline use.</source>
        <translation>ይህ ሽያጭን፣ ክምችትን፣ ዕቃዎችንና ሌሎች ብዙ መረጃዎችን ከመስመር ውጭ ለመጠቀም እንዲረዳ በመሣሪያው ላይ የተቀመጠ መረጃ ነው።</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Clear</source>
        <translation>አጽዳ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>NOTE • Clearing the cache doesn&apos;t delete the actual data but it frees your device.</source>
        <translation>ማስታወሻ • ማከማቻውን ማጽዳት ትክክለኛውን መረጃ አያጠፋም፤ የመሣሪያዎን ቦታ ግን ያስለቅቃል።</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <location filename="../calculator/calculator.cpp" line="+49"/>
        <source>Copy result</source>
        <translation>ውጤቱን ቅዳ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Clear</source>
        <translation>አጽዳ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete last</source>
        <translation>የመጨረሻውን ሰርዝ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Divide</source>
        <translation>ማካፈል</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Multiply</source>
        <translation>ማባዛት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Subtract</source>
        <translation>መቀነስ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add</source>
        <translation>መደመር</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Equals</source>
        <translation>እኩል ነው</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Point</source>
        <translation>ነጥብ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open bracket</source>
        <translation>ቅንፍ ክፈት</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close bracket</source>
        <translation>ቅንፍ ዝጋ</translation>
    </message>
    <message>
        <location filename="../calculator/calculator.h" line="+35"/>
        <source>Limit Exceding</source>
        <translation>ገደቡ አልፏል</translation>
    </message>
</context>
<context>
    <name>CalculatorPage</name>
    <message>
        <location filename="../calculator/CalculatorPage.qml" line="+92"/>
        <source>Result %1</source>
        <translation>ውጤት %1</translation>
    </message>
</context>
<context>
    <name>CashUpForm</name>
    <message>
        <location filename="../sales/cashupform.cpp" line="+20"/>
        <source>At most 1000 characters</source>
        <translation>ቢበዛ 1000 ፊደላት</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Give a reason for the correction.</source>
        <translation>የማስተካከያውን ምክንያት ይጻፉ።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>At most 500 characters</source>
        <translation>ቢበዛ 500 ፊደላት</translation>
    </message>
</context>
<context>
    <name>CashUpModel</name>
    <message>
        <location filename="../sales/cashupmodel.cpp" line="+79"/>
        <source>-%1 short</source>
        <translation>-%1 ጎድሏል</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>+%1 over</source>
        <translation>+%1 ተርፏል</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>0 even</source>
        <translation>0 እኩል</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Choose a shop to count its drawers.</source>
        <translation>የገንዘብ መሳቢያዎቹን ለመቁጠር ሱቅ ይምረጡ።</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>No one sold in this shop on this day.</source>
        <translation>በዚህ ቀን በዚህ ሱቅ የሸጠ የለም።</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>No cash-up in the last 30 days.</source>
        <translation>ባለፉት 30 ቀናት የቀን ሒሳብ የለም።</translation>
    </message>
</context>
<context>
    <name>CashUpSheet</name>
    <message>
        <location filename="../sales/CashUpSheet.qml" line="+30"/>
        <source>Cash-up</source>
        <translation>የቀን ሒሳብ</translation>
    </message>
    <message>
        <location line="+108"/>
        <location line="+57"/>
        <source>Expected %1</source>
        <translation>የሚጠበቅ %1</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Counted %1</source>
        <translation>የተቆጠረ %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+57"/>
        <source>Difference %1</source>
        <translation>ልዩነት %1</translation>
    </message>
    <message>
        <location line="-50"/>
        <location line="+74"/>
        <source>Correct</source>
        <translation>አስተካክል</translation>
    </message>
    <message>
        <location line="-74"/>
        <source>Count</source>
        <translation>ቁጠር</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Correct %1</source>
        <translation>አስተካክል፦ %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Count %1</source>
        <translation>ቁጠር፦ %1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Correct the cash-up of %1</source>
        <translation>የ%1 የቀን ሒሳብ ማስተካከያ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cash-up of %1</source>
        <translation>የ%1 የቀን ሒሳብ</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Counted</source>
        <translation>የተቆጠረ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Note</source>
        <translation>ማስታወሻ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Reason</source>
        <translation>ምክንያት</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Record</source>
        <translation>መዝግብ</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Last 30 days</source>
        <translation>ያለፉት 30 ቀናት</translation>
    </message>
</context>
<context>
    <name>ChangePasswordSheet</name>
    <message>
        <location filename="../session/ChangePasswordSheet.qml" line="+19"/>
        <source>Change Password</source>
        <translation>የይለፍ ቃል ቀይር</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Old password</source>
        <translation>የድሮው የይለፍ ቃል</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Enter new password</source>
        <translation>አዲስ የይለፍ ቃል አስገባ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Enter new password again</source>
        <translation>አዲሱን የይለፍ ቃል ድገም</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Change</source>
        <translation>ቀይር</translation>
    </message>
</context>
<context>
    <name>ChangeStockSheet</name>
    <message>
        <location filename="../stock/ChangeStockSheet.qml" line="+26"/>
        <source>%1 in %2</source>
        <translation>%2 ውስጥ ያለ %1</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Quantity</source>
        <translation>ብዛት</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Price</source>
        <translation>ዋጋ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Note</source>
        <translation>ማስታወሻ</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>CHANGE</source>
        <translation>አስተካክል</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Hide Note</source>
        <translation>ማስታወሻ ደብቅ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add Note</source>
        <translation>ማስታወሻ ጨምር</translation>
    </message>
</context>
<context>
    <name>ChartRules</name>
    <message>
        <location filename="../analytics/chartrules.cpp" line="+189"/>
        <source>Mon</source>
        <translation>ሰኞ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tue</source>
        <translation>ማክ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wed</source>
        <translation>ረቡ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Thu</source>
        <translation>ሐሙ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fri</source>
        <translation>ዓር</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sat</source>
        <translation>ቅዳ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sun</source>
        <translation>እሁ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jan</source>
        <translation>ጃን</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Feb</source>
        <translation>ፌብ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mar</source>
        <translation>ማር</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Apr</source>
        <translation>ኤፕ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>May</source>
        <translation>ሜይ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Jun</source>
        <translation>ጁን</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jul</source>
        <translation>ጁላ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Aug</source>
        <translation>ኦገ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sept</source>
        <translation>ሴፕ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Oct</source>
        <translation>ኦክ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nov</source>
        <translation>ኖቬ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Dec</source>
        <translation>ዲሴ</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Annual Profit</source>
        <translation>የዓመቱ ትርፍ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weekly Profit</source>
        <translation>የሳምንቱ ትርፍ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>CASH</source>
        <translation>ጥሬ ገንዘብ</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>pro: </source>
        <translation>ትርፍ: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>los: </source>
        <translation>ኪሳራ: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>exp: </source>
        <translation>ወጪ: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>cash: </source>
        <translation>ጥሬ ገንዘብ: </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The above graph&apos;s profits are specified by colors based on the profit amount.</source>
        <translation>በላይኛው ግራፍ ትርፎቹ እንደ መጠናቸው በቀለም ተለይተዋል።</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>RED: </source>
        <translation>ቀይ: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Below 0</source>
        <translation>ከ0 በታች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>YELLOW: </source>
        <translation>ቢጫ: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 - 10,000 BR</source>
        <translation>ከ0 እስከ 10,000 BR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GREEN: </source>
        <translation>አረንጓዴ: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>10,000 - 50,000 BR</source>
        <translation>ከ10,000 እስከ 50,000 BR</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PURPLE: </source>
        <translation>ሐምራዊ: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Above 50,000 BR</source>
        <translation>ከ50,000 BR በላይ</translation>
    </message>
</context>
<context>
    <name>ClientApp</name>
    <message>
        <location filename="../app/clientapp.cpp" line="+109"/>
        <source>1 unsent sale belongs to %1: Ovra stays with it until it is sent.</source>
        <translation>ያልተላከ 1 ሽያጭ የ%1 ነው፤ እስኪላክ ድረስ Ovra ከእሱ ጋር ይቆያል።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 unsent sales belong to %2: Ovra stays with it until they are sent.</source>
        <translation>ያልተላኩ %1 ሽያጮች የ%2 ናቸው፤ እስኪላኩ ድረስ Ovra ከእሱ ጋር ይቆያል።</translation>
    </message>
</context>
<context>
    <name>ColorChooser</name>
    <message>
        <location filename="../settings/ColorChooser.qml" line="+22"/>
        <source>Colors</source>
        <translation>ቀለሞች</translation>
    </message>
</context>
<context>
    <name>ColorPalette</name>
    <message>
        <location filename="../settings/colorpalette.cpp" line="+15"/>
        <source>blue</source>
        <translation>ሰማያዊ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>teal</source>
        <translation>ደማቅ አረንጓዴ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>brown</source>
        <translation>ቡናማ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>cyan</source>
        <translation>ውሃ ሰማያዊ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>green</source>
        <translation>አረንጓዴ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>indigo</source>
        <translation>ጥቁር ሰማያዊ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>lime</source>
        <translation>ሎሚ አረንጓዴ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>pink</source>
        <translation>ሮዝ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>purple</source>
        <translation>ሐምራዊ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>red</source>
        <translation>ቀይ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>yellow</source>
        <translation>ቢጫ</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <location filename="../kit/ConfirmDialog.qml" line="+55"/>
        <source>Cancel</source>
        <translation>ይቅር</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Confirm</source>
        <translation>አረጋግጥ</translation>
    </message>
</context>
<context>
    <name>ContactLinks</name>
    <message>
        <location filename="../settings/contactlinks.cpp" line="+35"/>
        <source>Software Version
Last updated at %1</source>
        <translation>የሶፍትዌር ሥሪት
ለመጨረሻ ጊዜ የታደሰው፦ %1</translation>
    </message>
</context>
<context>
    <name>ContactSheet</name>
    <message>
        <location filename="../settings/ContactSheet.qml" line="+19"/>
        <source>Social Media Links</source>
        <translation>የማኅበራዊ ሚዲያ አድራሻዎች</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Contact Us</source>
        <translation>ያግኙን</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Phone</source>
        <translation>ስልክ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Email</source>
        <translation>ኢሜይል</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Web</source>
        <translation>ድረ ገጽ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Follow Us</source>
        <translation>ይከተሉን</translation>
    </message>
</context>
<context>
    <name>CustomerBalance</name>
    <message>
        <location filename="../shop/customerbalance.cpp" line="+35"/>
        <source>Owes %1 BR</source>
        <translation>ዕዳ %1 BR</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Owes nothing</source>
        <translation>ዕዳ የለበትም</translation>
    </message>
</context>
<context>
    <name>CustomerDetailsSheet</name>
    <message>
        <location filename="../org/CustomerDetailsSheet.qml" line="+83"/>
        <source>Ledger</source>
        <translation>መዝገብ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open the ledger of %1</source>
        <translation>የ%1ን መዝገብ ክፈት</translation>
    </message>
</context>
<context>
    <name>CustomerForm</name>
    <message>
        <location filename="../org/customerform.cpp" line="+12"/>
        <source>Name required!</source>
        <translation>ስም ያስፈልጋል!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Phonenumber must be in 09######## format!</source>
        <translation>ስልክ ቁጥሩ በ09######## መልክ መሆን አለበት!</translation>
    </message>
</context>
<context>
    <name>CustomerFormSheet</name>
    <message>
        <location filename="../org/CustomerFormSheet.qml" line="+20"/>
        <source>Add New Customer</source>
        <translation>አዲስ ደንበኛ ጨምር</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Name</source>
        <translation>ስም</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>eg. Customer name</source>
        <translation>ለምሳሌ፦ የደንበኛው ስም</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Phonenumber</source>
        <translation>ስልክ ቁጥር</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Address (optional)</source>
        <translation>አድራሻ (አማራጭ)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>eg. City, zone, ...</source>
        <translation>ለምሳሌ፦ ከተማ፣ ዞን፣ ...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Note (optional)</source>
        <translation>ማስታወሻ (አማራጭ)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>eg. some description about the customer</source>
        <translation>ለምሳሌ፦ ስለ ደንበኛው አጭር መግለጫ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Save</source>
        <translation>አስቀምጥ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add</source>
        <translation>ጨምር</translation>
    </message>
</context>
<context>
    <name>CustomerLinks</name>
    <message>
        <location filename="../credit/customerlinks.cpp" line="+41"/>
        <source>Hello, a friendly reminder that your balance is %1. Thank you!</source>
        <translation>ሰላም፣ ያለብዎት ቀሪ ሒሳብ %1 መሆኑን በአክብሮት እናስታውስዎታለን። እናመሰግናለን!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hello, a friendly reminder that your balance at %1 is %2. Thank you!</source>
        <translation>ሰላም፣ %1 ላይ ያለብዎት ቀሪ ሒሳብ %2 መሆኑን በአክብሮት እናስታውስዎታለን። እናመሰግናለን!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hello %1, a friendly reminder that your balance is %2. Thank you!</source>
        <translation>ሰላም %1፣ ያለብዎት ቀሪ ሒሳብ %2 መሆኑን በአክብሮት እናስታውስዎታለን። እናመሰግናለን!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hello %1, a friendly reminder that your balance at %2 is %3. Thank you!</source>
        <translation>ሰላም %1፣ %2 ላይ ያለብዎት ቀሪ ሒሳብ %3 መሆኑን በአክብሮት እናስታውስዎታለን። እናመሰግናለን!</translation>
    </message>
</context>
<context>
    <name>CustomerListModel</name>
    <message>
        <location filename="../org/customerlistmodel.cpp" line="+119"/>
        <source>Delete `%1`</source>
        <translation>`%1` ይሰረዝ?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Update Customer &apos;%1&apos;</source>
        <translation>የ&apos;%1&apos; መረጃ አዘምን</translation>
    </message>
</context>
<context>
    <name>CustomerPickerModel</name>
    <message>
        <location filename="../sales/customerpickermodel.cpp" line="+36"/>
        <source>No customer matches &apos;%1&apos;</source>
        <translation>ከ&apos;%1&apos; ጋር የሚዛመድ ደንበኛ የለም</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No customers yet: add them on the Customers page.</source>
        <translation>ገና ደንበኛ የለም፤ በደንበኞች ገጽ ላይ ይጨምሩ።</translation>
    </message>
</context>
<context>
    <name>CustomerPickerSheet</name>
    <message>
        <location filename="../sales/CustomerPickerSheet.qml" line="+20"/>
        <source>Sell on credit to</source>
        <translation>በዱቤ የሚገዛው ደንበኛ</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Search name or phone</source>
        <translation>በስም ወይም በስልክ ፈልግ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search customers</source>
        <translation>ደንበኞችን ፈልግ</translation>
    </message>
</context>
<context>
    <name>CustomersPage</name>
    <message>
        <location filename="../org/CustomersPage.qml" line="+47"/>
        <source>Customers</source>
        <translation>ደንበኞች</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Refresh</source>
        <translation>አድስ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add New Customer</source>
        <translation>አዲስ ደንበኛ ጨምር</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+1"/>
        <source>Search</source>
        <translation>ፈልግ</translation>
    </message>
    <message>
        <location line="+98"/>
        <location line="+20"/>
        <source>Call</source>
        <translation>ደውል</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+31"/>
        <source>Update Info</source>
        <translation>መረጃ አዘምን</translation>
    </message>
    <message>
        <location line="-26"/>
        <location line="+37"/>
        <source>Delete</source>
        <translation>ሰርዝ</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Call %1</source>
        <translation>ለ%1 ደውል</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Update %1</source>
        <translation>የ%1ን መረጃ አዘምን</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Delete %1</source>
        <translation>%1ን ሰርዝ</translation>
    </message>
</context>
<context>
    <name>DateDisplay</name>
    <message>
        <location filename="../calendar/dateformat.cpp" line="+133"/>
        <source>%1 GC</source>
        <comment>a Gregorian date beside Ethiopian ones</comment>
        <translation>%1 እ.ኤ.አ</translation>
    </message>
</context>
<context>
    <name>DateField</name>
    <message>
        <location filename="../kit/DateField.qml" line="+29"/>
        <source>Choose</source>
        <translation>ምረጥ</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>%1: %2</source>
        <translation>%1፦ %2</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Choose a year</source>
        <translation>ዓመት ምረጥ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Choose a date</source>
        <translation>ቀን ምረጥ</translation>
    </message>
</context>
<context>
    <name>DateLabel</name>
    <message>
        <location filename="../calendar/dateformat.cpp" line="+72"/>
        <source>Today</source>
        <translation>ዛሬ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Yesterday</source>
        <translation>ትናንት</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>This Month</source>
        <translation>በዚህ ወር</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last Month</source>
        <translation>ያለፈው ወር</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>This Year</source>
        <translation>በዚህ ዓመት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last Year</source>
        <translation>ያለፈው ዓመት</translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <location filename="../kit/DatePicker.qml" line="+26"/>
        <source>Choose a year</source>
        <translation>ዓመት ምረጥ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Choose a date</source>
        <translation>ቀን ምረጥ</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Previous year</source>
        <translation>ያለፈው ዓመት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Previous month</source>
        <translation>ያለፈው ወር</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Month</source>
        <translation>ወር</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Year</source>
        <translation>ዓመት</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Next year</source>
        <translation>ቀጣዩ ዓመት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Next month</source>
        <translation>ቀጣዩ ወር</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Years</source>
        <translation>ዓመታት</translation>
    </message>
    <message>
        <location line="+158"/>
        <source>Type a date as %1</source>
        <translation>ቀኑን እንደ %1 ጻፍ</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No such day: write it as %1.</source>
        <translation>እንዲህ ያለ ቀን የለም፤ እንደ %1 ጻፍ።</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This year</source>
        <translation>ይህ ዓመት</translation>
    </message>
    <message>
        <location line="-119"/>
        <location line="+119"/>
        <source>Today</source>
        <translation>ዛሬ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Cancel</source>
        <translation>ይቅር</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>OK</source>
        <translation>እሺ</translation>
    </message>
</context>
<context>
    <name>DatePickerModel</name>
    <message>
        <location filename="../kit/datepickermodel.cpp" line="+247"/>
        <source>%1 %2</source>
        <comment>a month and its year</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>day/month/year</source>
        <translation>ቀን/ወር/ዓመት</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>%1, %2 %3, %4</source>
        <comment>weekday, month, day and year of a date</comment>
        <translation>%1፣ %2 %3 ቀን %4</translation>
    </message>
</context>
<context>
    <name>DayDashboard</name>
    <message>
        <location filename="../sales/DayDashboard.qml" line="+108"/>
        <source>Cash</source>
        <translation>ጥሬ ገንዘብ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Types</source>
        <translation>ዓይነቶች</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Quantity</source>
        <translation>ብዛት</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Credit given %1, payments %2</source>
        <translation>የተሰጠ ዱቤ %1፣ ክፍያዎች %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Credit</source>
        <translation>ዱቤ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Payments</source>
        <translation>ክፍያዎች</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Percentage</source>
        <translation>መቶኛ</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Lastest sales</source>
        <translation>የቅርብ ሽያጮች</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+13"/>
        <source>Cash-up</source>
        <translation>የቀን ሒሳብ</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Sellers</source>
        <translation>ሻጮች</translation>
    </message>
</context>
<context>
    <name>DayDashboardCard</name>
    <message>
        <location filename="../sales/DayDashboardCard.qml" line="+48"/>
        <source>Hide the figures</source>
        <translation>አሃዞቹን ደብቅ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show the figures</source>
        <translation>አሃዞቹን አሳይ</translation>
    </message>
</context>
<context>
    <name>DayDashboardModel</name>
    <message>
        <location filename="../sales/daydashboardmodel.cpp" line="+123"/>
        <source>Welcome, %1</source>
        <translation>እንኳን ደህና መጡ፣ %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Records  %1</source>
        <translation>መዝገቦች  %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 items</source>
        <translation>%1 ዕቃዎች</translation>
    </message>
</context>
<context>
    <name>DayDashboardRecords</name>
    <message>
        <location filename="../sales/DayDashboardRecords.qml" line="+34"/>
        <source>Export</source>
        <translation>ወደ ፋይል አውጣ</translation>
    </message>
</context>
<context>
    <name>DayGroups</name>
    <message>
        <location filename="../stock/daygroups.cpp" line="+13"/>
        <source>No Date</source>
        <translation>ቀን የለም</translation>
    </message>
</context>
<context>
    <name>DaySummary</name>
    <message>
        <location filename="../sales/daysummary.cpp" line="+77"/>
        <source>Loss</source>
        <translation>ኪሳራ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Profit</source>
        <translation>ትርፍ</translation>
    </message>
</context>
<context>
    <name>DeletePaymentForm</name>
    <message>
        <location filename="../credit/deletepaymentform.cpp" line="+14"/>
        <source>required</source>
        <translation>ያስፈልጋል</translation>
    </message>
</context>
<context>
    <name>DeletePaymentSheet</name>
    <message>
        <location filename="../credit/DeletePaymentSheet.qml" line="+27"/>
        <source>Delete payment</source>
        <translation>ክፍያ ሰርዝ</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Payment %1</source>
        <translation>ክፍያ %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Reason</source>
        <translation>ምክንያት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reason (optional)</source>
        <translation>ምክንያት (አማራጭ)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Delete</source>
        <translation>ሰርዝ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete payment of %1</source>
        <translation>የ%1 ክፍያ ሰርዝ</translation>
    </message>
</context>
<context>
    <name>DeleteSaleSheet</name>
    <message>
        <location filename="../sales/DeleteSaleSheet.qml" line="+24"/>
        <source>Delete Sale</source>
        <translation>ሽያጭ ሰርዝ</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Reason</source>
        <translation>ምክንያት</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Delete</source>
        <translation>ሰርዝ</translation>
    </message>
</context>
<context>
    <name>DeletedSaleCard</name>
    <message>
        <location filename="../sales/DeletedSaleCard.qml" line="+67"/>
        <location line="+41"/>
        <source>Restore</source>
        <translation>መልስ</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>Restore %1</source>
        <translation>መልስ፦ %1</translation>
    </message>
</context>
<context>
    <name>DeletedSaleDetails</name>
    <message>
        <location filename="../sales/DeletedSaleDetails.qml" line="+13"/>
        <source>Note </source>
        <translation>ማስታወሻ </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Delete Reason </source>
        <translation>የተሰረዘበት ምክንያት </translation>
    </message>
</context>
<context>
    <name>EditItemForm</name>
    <message>
        <location filename="../stock/edititemform.cpp" line="+13"/>
        <source>Name is required</source>
        <translation>ስም ያስፈልጋል</translation>
    </message>
</context>
<context>
    <name>EditItemSheet</name>
    <message>
        <location filename="../stock/EditItemSheet.qml" line="+37"/>
        <source>Name</source>
        <translation>ስም</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Barcode</source>
        <translation>ባርኮድ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scan or type; several apart by commas</source>
        <translation>ስካን ያድርጉ ወይም ይጻፉ፤ ብዙ ከሆኑ በኮማ (,) ይለዩ</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Min Restock</source>
        <translation>ዝቅተኛ ክምችት</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Description (optional)</source>
        <translation>መግለጫ (አማራጭ)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>SAVE</source>
        <translation>አስቀምጥ</translation>
    </message>
</context>
<context>
    <name>ExpenseDateList</name>
    <message>
        <location filename="../org/ExpenseDateList.qml" line="+164"/>
        <location line="+23"/>
        <source>Edit</source>
        <translation>አስተካክል</translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+29"/>
        <source>Stop</source>
        <translation>አቁም</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+37"/>
        <source>Delete</source>
        <translation>ሰርዝ</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Edit %1</source>
        <translation>%1ን አስተካክል</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Stop %1</source>
        <translation>%1ን አቁም</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Delete %1</source>
        <translation>%1ን ሰርዝ</translation>
    </message>
</context>
<context>
    <name>ExpenseForm</name>
    <message>
        <location filename="../org/expenseform.cpp" line="+12"/>
        <source>once</source>
        <translation>አንድ ጊዜ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>recurring</source>
        <translation>ተደጋጋሚ</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+7"/>
        <location line="+6"/>
        <source>required</source>
        <translation>ያስፈልጋል</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>The end must not be before the start.</source>
        <translation>ማብቂያው ከመጀመሪያው በፊት መሆን የለበትም።</translation>
    </message>
</context>
<context>
    <name>ExpenseFormSheet</name>
    <message>
        <location filename="../org/ExpenseFormSheet.qml" line="+18"/>
        <source>Edit Expense</source>
        <translation>ወጪ አስተካክል</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add New Expense</source>
        <translation>አዲስ ወጪ ጨምር</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Reason</source>
        <translation>ምክንያት</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Amount</source>
        <translation>መጠን</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Choose Store</source>
        <translation>መደብር ምረጥ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Period</source>
        <translation>የጊዜ ዑደት</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Repitition</source>
        <translation>ድግግሞሽ</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Start date</source>
        <translation>የሚጀምርበት ቀን</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>End date</source>
        <translation>የሚያበቃበት ቀን</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>SAVE</source>
        <translation>አስቀምጥ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
</context>
<context>
    <name>ExpenseListModel</name>
    <message>
        <location filename="../org/expenselistmodel.cpp" line="+109"/>
        <source>%1 • %2 • %3</source>
        <translation>%1 • %2 • %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>now</source>
        <translation>አሁን</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All</source>
        <translation>ሁሉም</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>All Stores</source>
        <translation>ሁሉም መደብሮች</translation>
    </message>
</context>
<context>
    <name>ExpensePeriod</name>
    <message>
        <location filename="../org/domainlabels.cpp" line="+1"/>
        <source>Daily</source>
        <translation>ዕለታዊ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Monthly</source>
        <translation>ወርሃዊ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Yearly</source>
        <translation>ዓመታዊ</translation>
    </message>
</context>
<context>
    <name>ExpensesPage</name>
    <message>
        <location filename="../org/ExpensesPage.qml" line="+41"/>
        <source>Expenses</source>
        <translation>ወጪዎች</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Export</source>
        <translation>ወደ ፋይል አውጣ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Add New Expense</source>
        <translation>አዲስ ወጪ ጨምር</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Daily</source>
        <translation>ዕለታዊ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Monthly</source>
        <translation>ወርሃዊ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Yearly</source>
        <translation>ዓመታዊ</translation>
    </message>
</context>
<context>
    <name>ExportService</name>
    <message>
        <location filename="../shop/exportservice.cpp" line="+94"/>
        <source>Saved %1.</source>
        <translation>%1 ተቀምጧል።</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 could not be written.</source>
        <translation>%1 ሊጻፍ አልቻለም።</translation>
    </message>
</context>
<context>
    <name>ExportSheet</name>
    <message>
        <location filename="../shop/ExportSheet.qml" line="+36"/>
        <source>Day</source>
        <translation>ቀን</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Month</source>
        <translation>ወር</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Year</source>
        <translation>ዓመት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Days</source>
        <translation>ቀናት</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export</source>
        <translation>ወደ ፋይል አውጣ</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>A day of it</source>
        <translation>ከውስጡ አንድ ቀን</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>From</source>
        <translation>ከ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>To</source>
        <translation>እስከ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The stock as it is now.</source>
        <translation>ክምችቱ አሁን እንዳለ።</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The first day must not be after the last.</source>
        <translation>የመጀመሪያው ቀን ከመጨረሻው በኋላ መሆን የለበትም።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 to %2</source>
        <translation>ከ%1 እስከ %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Exporting…</source>
        <translation>በማውጣት ላይ…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save as CSV</source>
        <translation>በCSV አስቀምጥ</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Save the export</source>
        <translation>የወጣውን ፋይል አስቀምጥ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save</source>
        <translation>አስቀምጥ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV ፋይሎች (*.csv)</translation>
    </message>
</context>
<context>
    <name>FieldValidator</name>
    <message>
        <location filename="../kit/fieldvalidator.cpp" line="+11"/>
        <source>required</source>
        <translation>ያስፈልጋል</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Must be at least %1 characters</source>
        <translation>ቢያንስ %1 ፊደላት መሆን አለበት</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Must not exceed %1 characters</source>
        <translation>ከ%1 ፊደላት መብለጥ የለበትም</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter a valid email</source>
        <translation>ትክክለኛ ኢሜይል አስገባ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Only numbers are allowed</source>
        <translation>ቁጥሮች ብቻ ይፈቀዳሉ</translation>
    </message>
</context>
<context>
    <name>FormTextField</name>
    <message>
        <location filename="../kit/FormTextField.qml" line="+144"/>
        <source>Hide password</source>
        <translation>የይለፍ ቃሉን ደብቅ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show password</source>
        <translation>የይለፍ ቃሉን አሳይ</translation>
    </message>
</context>
<context>
    <name>FoundServersModel</name>
    <message>
        <location filename="../session/serverswitch.cpp" line="+33"/>
        <source>Encrypted (https)</source>
        <translation>የተመሰጠረ (https)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not encrypted (http)</source>
        <translation>ያልተመሰጠረ (http)</translation>
    </message>
</context>
<context>
    <name>GregorianMonth</name>
    <message>
        <location filename="../calendar/dateformat.cpp" line="-143"/>
        <source>Jan</source>
        <translation>ጃን</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Feb</source>
        <translation>ፌብ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mar</source>
        <translation>ማርች</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Apr</source>
        <translation>ኤፕሪ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>May</source>
        <translation>ሜይ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Jun</source>
        <translation>ጁን</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jul</source>
        <translation>ጁላይ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Aug</source>
        <translation>ኦገስ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sep</source>
        <translation>ሴፕቴ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Oct</source>
        <translation>ኦክቶ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nov</source>
        <translation>ኖቬም</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Dec</source>
        <translation>ዲሴም</translation>
    </message>
</context>
<context>
    <name>ItemBarcodes</name>
    <message>
        <location filename="../model/itembarcodes.cpp" line="+45"/>
        <source>A barcode must be 4 to 32 characters long (&apos;%1&apos;).</source>
        <translation>ባርኮድ ከ4 እስከ 32 ፊደላት መሆን አለበት (&apos;%1&apos;)።</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A barcode may hold only printable ASCII characters (&apos;%1&apos;).</source>
        <translation>ባርኮድ የሚታተሙ የASCII ፊደላትን ብቻ መያዝ ይችላል (&apos;%1&apos;)።</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The barcode &apos;%1&apos; has a wrong check digit.</source>
        <translation>ባርኮድ &apos;%1&apos; የተሳሳተ የማረጋገጫ አሃዝ አለው።</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>An item may carry at most 20 barcodes.</source>
        <translation>አንድ ዕቃ ቢበዛ 20 ባርኮዶች ሊኖሩት ይችላል።</translation>
    </message>
</context>
<context>
    <name>ItemCard</name>
    <message>
        <location filename="../stock/ItemCard.qml" line="+56"/>
        <source>%1 %2</source>
        <comment>an action, then the item it acts on</comment>
        <translation>%2 %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+51"/>
        <source>Edit</source>
        <translation>አስተካክል</translation>
    </message>
    <message>
        <location line="-39"/>
        <location line="+44"/>
        <source>Delete</source>
        <translation>ሰርዝ</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Add stock</source>
        <translation>ክምችት ጨምር</translation>
    </message>
</context>
<context>
    <name>ItemDetailsDialog</name>
    <message>
        <location filename="../stock/ItemDetailsDialog.qml" line="+78"/>
        <source>Close</source>
        <translation>ዝጋ</translation>
    </message>
</context>
<context>
    <name>ItemDetailsModel</name>
    <message>
        <location filename="../stock/itemdetailsmodel.cpp" line="+70"/>
        <source>Update %1&apos;s Info!</source>
        <translation>የ%1ን መረጃ አዘምን!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No Description</source>
        <translation>መግለጫ የለም</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Inventory</source>
        <translation>ክምችት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Movements</source>
        <translation>እንቅስቃሴዎች</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Graph</source>
        <translation>ግራፍ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sales</source>
        <translation>ሽያጭ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Description</source>
        <translation>መግለጫ</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>This item is in no store&apos;s stock yet.</source>
        <translation>ይህ ዕቃ እስካሁን በየትኛውም መደብር ክምችት ውስጥ የለም።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Press &quot;ADD&quot; to bring some in.</source>
        <translation>ለማስገባት &quot;ጨምር&quot;ን ይጫኑ።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No stock of this item has moved yet.</source>
        <translation>የዚህ ዕቃ ክምችት እስካሁን አልተንቀሳቀሰም።</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This item has not been sold yet.</source>
        <translation>ይህ ዕቃ እስካሁን አልተሸጠም።</translation>
    </message>
</context>
<context>
    <name>ItemDetailsPage</name>
    <message>
        <location filename="../stock/ItemDetailsPage.qml" line="+72"/>
        <source>Item Data Not Loaded</source>
        <translation>የዕቃው መረጃ አልተጫነም</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Reload</source>
        <translation>አድስ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Edit</source>
        <translation>አስተካክል</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>TRANSFER</source>
        <translation>አዘዋውር</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Quantity</source>
        <translation>ብዛት</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Price</source>
        <translation>ዋጋ</translation>
    </message>
    <message>
        <location line="+155"/>
        <source>Description</source>
        <translation>መግለጫ</translation>
    </message>
</context>
<context>
    <name>ItemGraph</name>
    <message>
        <location filename="../stock/itemgraph.cpp" line="+171"/>
        <source>%1k</source>
        <comment>thousands on the graph&apos;s axis</comment>
        <translation>%1ሺ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1m</source>
        <comment>millions on the graph&apos;s axis</comment>
        <translation>%1ሚ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>JA</source>
        <comment>January</comment>
        <translation>ጃን</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>FE</source>
        <comment>February</comment>
        <translation>ፌብ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MA</source>
        <comment>March</comment>
        <translation>ማር</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>AP</source>
        <comment>April</comment>
        <translation>ኤፕ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MA</source>
        <comment>May</comment>
        <translation>ሜይ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>JU</source>
        <comment>June</comment>
        <translation>ጁን</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>JU</source>
        <comment>July</comment>
        <translation>ጁላ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>AU</source>
        <comment>August</comment>
        <translation>ኦገ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SE</source>
        <comment>September</comment>
        <translation>ሴፕ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>OC</source>
        <comment>October</comment>
        <translation>ኦክ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NO</source>
        <comment>November</comment>
        <translation>ኖቬ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>DE</source>
        <comment>December</comment>
        <translation>ዲሴ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1
Pro: %2
Qty: %3</source>
        <translation>%1
ትርፍ: %2
ብዛት: %3</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1
Loss: %2
Qty: %3</source>
        <translation>%1
ኪሳራ: %2
ብዛት: %3</translation>
    </message>
</context>
<context>
    <name>ItemGraphView</name>
    <message>
        <location filename="../stock/ItemGraphView.qml" line="+59"/>
        <source>Choose a year</source>
        <translation>ዓመት ምረጥ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Previous year</source>
        <translation>ያለፈው ዓመት</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>This year</source>
        <translation>ይህ ዓመት</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Next year</source>
        <translation>የሚቀጥለው ዓመት</translation>
    </message>
</context>
<context>
    <name>ItemTotalCard</name>
    <message>
        <location filename="../sales/ItemTotalCard.qml" line="+49"/>
        <source>Amount</source>
        <translation>መጠን</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cash</source>
        <translation>ጥሬ ገንዘብ</translation>
    </message>
</context>
<context>
    <name>ItemsModel</name>
    <message>
        <location filename="../stock/itemsmodel.cpp" line="+151"/>
        <source>There are no items yet.</source>
        <translation>እስካሁን ምንም ዕቃ የለም።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Press &quot;+&quot; to add the first one.</source>
        <translation>የመጀመሪያውን ለመጨመር &quot;+&quot;ን ይጫኑ።</translation>
    </message>
</context>
<context>
    <name>ItemsPage</name>
    <message>
        <location filename="../stock/ItemsPage.qml" line="+34"/>
        <source>Items</source>
        <translation>ዕቃዎች</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Reload</source>
        <translation>አድስ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add New Item</source>
        <translation>አዲስ ዕቃ ጨምር</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+1"/>
        <source>Search</source>
        <translation>ፈልግ</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Edit &apos;%1&apos;</source>
        <translation>&apos;%1&apos;ን አስተካክል</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Delete `%1`</source>
        <translation>`%1`ን ሰርዝ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All data related to &apos;%1&apos; will be dismissed!</source>
        <translation>ከ&apos;%1&apos; ጋር የተያያዘ መረጃ ሁሉ ይጠፋል!</translation>
    </message>
</context>
<context>
    <name>LedgerModel</name>
    <message>
        <location filename="../credit/ledgermodel.cpp" line="+202"/>
        <source>No sales on credit and no payments yet.</source>
        <translation>እስካሁን የዱቤ ሽያጭም ክፍያም የለም።</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Payment</source>
        <translation>ክፍያ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 × %2 = %3 • paid %4</source>
        <translation>%1 × %2 = %3 • የተከፈለ %4</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 • Deleted</source>
        <translation>%1 • ተሰርዟል</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 • Deleted: %2</source>
        <translation>%1 • ተሰርዟል፦ %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Balance %1</source>
        <translation>ቀሪ %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Payment, paid %1, balance %2</source>
        <translation>ክፍያ፣ የተከፈለ %1፣ ቀሪ %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, on credit %2, balance %3</source>
        <translation>%1፣ በዱቤ %2፣ ቀሪ %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, deleted</source>
        <translation>%1፣ ተሰርዟል</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1, deleted: %2</source>
        <translation>%1፣ ተሰርዟል፦ %2</translation>
    </message>
</context>
<context>
    <name>LedgerPage</name>
    <message>
        <location filename="../credit/LedgerPage.qml" line="+83"/>
        <source>Ledger</source>
        <translation>መዝገብ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Refresh</source>
        <translation>አድስ</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Owes</source>
        <translation>ዕዳ</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Record payment</source>
        <translation>ክፍያ መዝግብ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Record payment from %1</source>
        <translation>ከ%1 ክፍያ መዝግብ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Call %1</source>
        <translation>ለ%1 ደውል</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Call</source>
        <translation>ደውል</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Send SMS to %1</source>
        <translation>ለ%1 መልእክት ላክ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Send SMS</source>
        <translation>መልእክት ላክ</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Delete</source>
        <translation>ሰርዝ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Restore</source>
        <translation>መልስ</translation>
    </message>
</context>
<context>
    <name>ListStatus</name>
    <message>
        <location filename="../kit/liststatus.h" line="+29"/>
        <source>Error Occured!</source>
        <translation>ስህተት ተፈጥሯል!</translation>
    </message>
    <message>
        <location filename="../kit/liststatus.cpp" line="+10"/>
        <source>item</source>
        <translation>ዕቃ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>sale</source>
        <translation>ሽያጭ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>seller</source>
        <translation>ሻጭ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>cash-up</source>
        <translation>የቀን ሒሳብ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>account</source>
        <translation>መለያ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>customer</source>
        <translation>ደንበኛ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>entry</source>
        <translation>ግቤት</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>No %1 matches &apos;%2&apos;</source>
        <translation>ከ&apos;%2&apos; ጋር የሚዛመድ %1 የለም</translation>
    </message>
</context>
<context>
    <name>LoansModel</name>
    <message>
        <location filename="../credit/loansmodel.cpp" line="+73"/>
        <source>Today</source>
        <translation>ዛሬ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 day</source>
        <translation>1 ቀን</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 days</source>
        <translation>%1 ቀናት</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>1 customer owes</source>
        <translation>1 ደንበኛ ዕዳ አለበት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 customers owe</source>
        <translation>%1 ደንበኞች ዕዳ አለባቸው</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Nobody owes anything. A sale &quot;On credit&quot; in the sale form starts a customer&apos;s account.</source>
        <translation>ማንም ዕዳ የለበትም። በሽያጭ ቅጹ ላይ &quot;በዱቤ&quot; የተደረገ ሽያጭ የደንበኛውን ሒሳብ ይከፍታል።</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>since %1</source>
        <translation>ከ%1 ጀምሮ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, %2, owes %3, %4</source>
        <translation>%1፣ %2፣ ዕዳ %3፣ %4</translation>
    </message>
</context>
<context>
    <name>LoansPage</name>
    <message>
        <location filename="../credit/LoansPage.qml" line="+56"/>
        <source>Loans</source>
        <translation>ዱቤ</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Refresh</source>
        <translation>አድስ</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Total owed, %1, %2</source>
        <translation>ጠቅላላ ዕዳ፣ %1፣ %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Total owed</source>
        <translation>ጠቅላላ ዕዳ</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Search name or phone</source>
        <translation>በስም ወይም በስልክ ፈልግ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search loans</source>
        <translation>ዱቤ ፈልግ</translation>
    </message>
</context>
<context>
    <name>LoginForm</name>
    <message>
        <location filename="../session/loginform.cpp" line="+11"/>
        <source>Email or Phonenumber is required!</source>
        <translation>ኢሜይል ወይም ስልክ ቁጥር ያስፈልጋል!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Password required</source>
        <translation>የይለፍ ቃል ያስፈልጋል</translation>
    </message>
</context>
<context>
    <name>LoginPage</name>
    <message>
        <location filename="../session/LoginPage.qml" line="+46"/>
        <source>Language: %1</source>
        <translation>ቋንቋ፦ %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Language</source>
        <translation>ቋንቋ</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Stock Management System</source>
        <translation>የክምችት አስተዳደር ሥርዓት</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Email or Phonenumber</source>
        <translation>ኢሜይል ወይም ስልክ ቁጥር</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Password</source>
        <translation>የይለፍ ቃል</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>LOGIN</source>
        <translation>ግባ</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>New To Ovra? Register</source>
        <translation>Ovra ላይ አዲስ? ተመዝገብ</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Server: %1. Change the server</source>
        <translation>አገልጋይ: %1። አገልጋዩን ቀይር</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Server: %1</source>
        <translation>አገልጋይ: %1</translation>
    </message>
</context>
<context>
    <name>MemberCard</name>
    <message>
        <location filename="../shell/membercard.cpp" line="+38"/>
        <source>Works in • %1</source>
        <translation>የሚሠሩበት • %1</translation>
    </message>
</context>
<context>
    <name>MovementCard</name>
    <message>
        <location filename="../stock/MovementCard.qml" line="+53"/>
        <source>%1 to %2</source>
        <translation>ከ%1 ወደ %2</translation>
    </message>
</context>
<context>
    <name>MovementHistoryEnd</name>
    <message>
        <location filename="../stock/MovementHistoryEnd.qml" line="+23"/>
        <location line="+1"/>
        <source>Load More</source>
        <translation>ተጨማሪ ጫን</translation>
    </message>
</context>
<context>
    <name>MovementHistoryModel</name>
    <message>
        <location filename="../stock/movementhistorymodel.h" line="+53"/>
        <source>No More Inventory Movements History Found!</source>
        <translation>ሌላ የክምችት እንቅስቃሴ ታሪክ አልተገኘም!</translation>
    </message>
</context>
<context>
    <name>MovementHistoryPage</name>
    <message>
        <location filename="../stock/MovementHistoryPage.qml" line="+25"/>
        <source>History</source>
        <translation>ታሪክ</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>From</source>
        <translation>ከ</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>To</source>
        <translation>እስከ</translation>
    </message>
</context>
<context>
    <name>MovementListModel</name>
    <message>
        <location filename="../stock/movementlistmodel.cpp" line="+71"/>
        <source>ADD</source>
        <translation>ጭማሪ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TRANSFER</source>
        <translation>ማዘዋወር</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CHANGE</source>
        <translation>ማስተካከያ</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>by %1</source>
        <translation>መዝጋቢ፦ %1</translation>
    </message>
</context>
<context>
    <name>NavDrawer</name>
    <message>
        <location filename="../shell/NavDrawer.qml" line="+62"/>
        <source>%1, %2</source>
        <translation>%1፣ %2</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Company</source>
        <translation>ድርጅት</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Coming soon</source>
        <translation>በቅርቡ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Settings</source>
        <translation>ቅንብሮች</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Contact us</source>
        <translation>ያግኙን</translation>
    </message>
</context>
<context>
    <name>NavMenu</name>
    <message>
        <location filename="../shell/navmenu.cpp" line="+30"/>
        <source>Analytics</source>
        <translation>ትንታኔ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sales</source>
        <translation>ሽያጭ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calculator</source>
        <translation>ማስያ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stock</source>
        <translation>ክምችት</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shops</source>
        <translation>ሱቆች</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Items</source>
        <translation>ዕቃዎች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Expenses</source>
        <translation>ወጪዎች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loans</source>
        <translation>ዱቤ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Admins</source>
        <translation>ሠራተኞች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Customers</source>
        <translation>ደንበኞች</translation>
    </message>
</context>
<context>
    <name>PasswordForm</name>
    <message>
        <location filename="../session/passwordform.cpp" line="+29"/>
        <source>Password required!</source>
        <translation>የይለፍ ቃል ያስፈልጋል!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Password must atleast contain 4 characters!</source>
        <translation>የይለፍ ቃል ቢያንስ 4 ፊደላት መያዝ አለበት!</translation>
    </message>
    <message>
        <location filename="../session/passwordform.h" line="+29"/>
        <source>Password and Confirm Password must be the same!</source>
        <translation>የይለፍ ቃሉና ድግግሞሹ አንድ መሆን አለባቸው!</translation>
    </message>
</context>
<context>
    <name>PaymentForm</name>
    <message>
        <location filename="../credit/paymentform.cpp" line="+35"/>
        <source>Enter the amount paid</source>
        <translation>የተከፈለውን መጠን ያስገቡ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The amount must be more than 0</source>
        <translation>መጠኑ ከ0 በላይ መሆን አለበት</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 owes %2</source>
        <translation>%1 %2 ዕዳ አለበት</translation>
    </message>
</context>
<context>
    <name>PaymentSheet</name>
    <message>
        <location filename="../credit/PaymentSheet.qml" line="+17"/>
        <location line="+53"/>
        <location line="+1"/>
        <source>Record payment</source>
        <translation>ክፍያ መዝግብ</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>Amount</source>
        <translation>መጠን</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Note (optional)</source>
        <translation>ማስታወሻ (አማራጭ)</translation>
    </message>
</context>
<context>
    <name>PeriodChartView</name>
    <message>
        <location filename="../analytics/PeriodChartView.qml" line="+35"/>
        <location line="+64"/>
        <source>Choose a year</source>
        <translation>ዓመት ምረጥ</translation>
    </message>
    <message>
        <location line="-64"/>
        <location line="+64"/>
        <source>Choose a week</source>
        <translation>ሳምንት ምረጥ</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>Show the figures</source>
        <translation>አሃዞቹን አሳይ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hide the figures</source>
        <translation>አሃዞቹን ደብቅ</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Refresh the year</source>
        <translation>ዓመቱን አድስ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Refresh the week</source>
        <translation>ሳምንቱን አድስ</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Previous year</source>
        <translation>ያለፈው ዓመት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Previous week</source>
        <translation>ያለፈው ሳምንት</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>This year</source>
        <translation>ይህ ዓመት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>This week</source>
        <translation>ይህ ሳምንት</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Next year</source>
        <translation>ቀጣዩ ዓመት</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Next week</source>
        <translation>ቀጣዩ ሳምንት</translation>
    </message>
    <message>
        <location line="+155"/>
        <source>What the colours mean</source>
        <translation>የቀለማቱ ትርጉም</translation>
    </message>
</context>
<context>
    <name>Receipt</name>
    <message>
        <location filename="../sales/receipt.cpp" line="+30"/>
        <location filename="../sales/receiptprinter.cpp" line="+68"/>
        <source>Sale No. %1</source>
        <translation>ሽያጭ ቁ. %1</translation>
    </message>
</context>
<context>
    <name>ReceiptLayout</name>
    <message>
        <location filename="../sales/receiptlayout.cpp" line="+113"/>
        <source>Seller: %1</source>
        <translation>ሻጭ፦ %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Total</source>
        <translation>ጠቅላላ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Customer: %1</source>
        <translation>ደንበኛ፦ %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paid</source>
        <translation>የተከፈለ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Balance</source>
        <translation>ቀሪ</translation>
    </message>
    <message>
        <location line="+75"/>
        <location filename="../sales/receiptprinter.cpp" line="+0"/>
        <source>Receipt</source>
        <translation>ደረሰኝ</translation>
    </message>
</context>
<context>
    <name>ReceiptPrinter</name>
    <message>
        <location filename="../sales/receiptprinter.cpp" line="-14"/>
        <source>The receipt could not be saved in %1.</source>
        <translation>ደረሰኙን በ%1 ውስጥ ማስቀመጥ አልተቻለም።</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Receipt saved as %1</source>
        <translation>ደረሰኙ ተቀምጧል፦ %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The printer %1 is not there. Choose another in the settings.</source>
        <translation>አታሚው %1 አልተገኘም። በቅንብሮች ውስጥ ሌላ ይምረጡ።</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The receipt could not be printed on %1.</source>
        <translation>ደረሰኙን በ%1 ማተም አልተቻለም።</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Receipt sent to %1.</source>
        <translation>ደረሰኙ ወደ %1 ተልኳል።</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>This sale is no longer in the day&apos;s list.</source>
        <translation>ይህ ሽያጭ በዕለቱ ዝርዝር ውስጥ የለም።</translation>
    </message>
</context>
<context>
    <name>ReceiptSheet</name>
    <message>
        <location filename="../settings/ReceiptSheet.qml" line="+19"/>
        <source>Receipts</source>
        <translation>ደረሰኞች</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+5"/>
        <location line="+6"/>
        <source>Print a receipt after each sale</source>
        <translation>ከእያንዳንዱ ሽያጭ በኋላ ደረሰኝ አትም</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Paper</source>
        <translation>ወረቀት</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Paper %1 mm</source>
        <translation>ወረቀት %1 mm</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+7"/>
        <source>Printer</source>
        <translation>አታሚ</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+9"/>
        <location line="+3"/>
        <source>Save as PDF</source>
        <translation>እንደ PDF አስቀምጥ</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Receipts are saved in the folder “Ovra receipts” of your documents.</source>
        <translation>ደረሰኞች በሰነዶችዎ ውስጥ ባለው “Ovra receipts” አቃፊ ይቀመጣሉ።</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+7"/>
        <source>Closing line</source>
        <translation>የመዝጊያ መስመር</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Thank you for shopping with us!</source>
        <translation>ከእኛ ስለገዙ እናመሰግናለን!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>None</source>
        <translation>የለም</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Printed under every receipt of this computer.</source>
        <translation>በዚህ ኮምፒውተር በሚታተም እያንዳንዱ ደረሰኝ ግርጌ ይታተማል።</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The head chooses the closing line.</source>
        <translation>የመዝጊያ መስመሩን ባለቤቱ ይመርጣል።</translation>
    </message>
</context>
<context>
    <name>RegistrationForm</name>
    <message>
        <location filename="../session/registrationform.cpp" line="+11"/>
        <source>Company Name is required</source>
        <translation>የድርጅት ስም ያስፈልጋል</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>First Name is required</source>
        <translation>ስም ያስፈልጋል</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Last Name is required</source>
        <translation>የአባት ስም ያስፈልጋል</translation>
    </message>
</context>
<context>
    <name>RegistrationSheet</name>
    <message>
        <location filename="../session/RegistrationSheet.qml" line="+34"/>
        <location line="+48"/>
        <source>Register</source>
        <translation>ተመዝገብ</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>Register Your Business!</source>
        <translation>ድርጅትህን አስመዝግብ!</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Company Name</source>
        <translation>የድርጅት ስም</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>First Name</source>
        <translation>ስም</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Last Name</source>
        <translation>የአባት ስም</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Email</source>
        <translation>ኢሜይል</translation>
    </message>
</context>
<context>
    <name>RoleSheet</name>
    <message>
        <location filename="../org/RoleSheet.qml" line="+18"/>
        <source>Change admins&apos;s role</source>
        <translation>የሠራተኛ ሚና ቀይር</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>From</source>
        <translation>የአሁኑ</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Role</source>
        <translation>ሚና</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Change</source>
        <translation>ቀይር</translation>
    </message>
</context>
<context>
    <name>Router</name>
    <message>
        <location filename="../shell/router.cpp" line="+22"/>
        <source>Login</source>
        <translation>መግቢያ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Analytics</source>
        <translation>ትንታኔ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The weekly and yearly overview of sales, profit and expenses, with the profit charts.</source>
        <translation>የሽያጭ፣ የትርፍና የወጪዎች ሳምንታዊና ዓመታዊ አጠቃላይ እይታ ከትርፍ ገበታዎች ጋር።</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sales</source>
        <translation>ሽያጭ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The day dashboard: the sale form, the day&apos;s summary cards and the sales of the day.</source>
        <translation>የቀኑ ገጽ፦ የሽያጭ ቅጽ፣ የቀኑ ማጠቃለያ ካርዶችና የቀኑ ሽያጮች።</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stock</source>
        <translation>ክምችት</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The stock of each item in each store, with adding, changing and transferring stock and the shortages.</source>
        <translation>የእያንዳንዱ ዕቃ ክምችት በየመደብሩ፣ ክምችት መጨመር፣ ማስተካከልና ማዘዋወር እንዲሁም ጉድለቶች።</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Movement History</source>
        <translation>የእንቅስቃሴ ታሪክ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every addition, transfer and change of stock, newest first.</source>
        <translation>እያንዳንዱ የክምችት ጭማሪ፣ ማዘዋወርና ማስተካከያ፣ አዲሱ መጀመሪያ።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Calculator</source>
        <translation>ማስያ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An on-screen calculator.</source>
        <translation>በማያ ገጹ ላይ ያለ ማስያ።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Admins</source>
        <translation>ሠራተኞች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The staff accounts of the organisation, their roles and the stores they work in.</source>
        <translation>የድርጅቱ ሠራተኞች መለያዎች፣ ሚናዎቻቸውና የሚሠሩባቸው መደብሮች።</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Items</source>
        <translation>ዕቃዎች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The catalogue of items, with adding and editing items.</source>
        <translation>የዕቃ ዝርዝር፣ ዕቃ መጨመርና ማስተካከልን ጨምሮ።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Expenses</source>
        <translation>ወጪዎች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>One-off and recurring expenses by day, month and year.</source>
        <translation>የአንድ ጊዜና ተደጋጋሚ ወጪዎች በቀን፣ በወርና በዓመት።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Customers</source>
        <translation>ደንበኞች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The customers of the organisation and their details.</source>
        <translation>የድርጅቱ ደንበኞችና ዝርዝራቸው።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Loans</source>
        <translation>ዱቤ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What each customer owes, with the total owed.</source>
        <translation>እያንዳንዱ ደንበኛ ያለበት ዕዳ ከጠቅላላ ዕዳው ጋር።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ledger</source>
        <translation>መዝገብ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A customer&apos;s sales on credit and payments, with the running balance.</source>
        <translation>የደንበኛው የዱቤ ሽያጮችና ክፍያዎች ከቀሪ ሒሳቡ ጋር።</translation>
    </message>
</context>
<context>
    <name>RowMenuButton</name>
    <message>
        <location filename="../kit/RowMenuButton.qml" line="+23"/>
        <source>More actions</source>
        <translation>ተጨማሪ ድርጊቶች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>More actions for %1</source>
        <translation>ለ%1 ተጨማሪ ድርጊቶች</translation>
    </message>
</context>
<context>
    <name>SaleCard</name>
    <message>
        <location filename="../sales/SaleCard.qml" line="+64"/>
        <location line="+30"/>
        <source>Delete</source>
        <translation>ሰርዝ</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Delete %1</source>
        <translation>ሰርዝ፦ %1</translation>
    </message>
</context>
<context>
    <name>SaleDetails</name>
    <message>
        <location filename="../sales/SaleDetails.qml" line="+17"/>
        <source>Note</source>
        <translation>ማስታወሻ</translation>
    </message>
</context>
<context>
    <name>SaleForm</name>
    <message>
        <location filename="../sales/SaleForm.qml" line="+68"/>
        <source>NB: Not Today</source>
        <translation>ማሳሰቢያ፦ ዛሬ አይደለም</translation>
    </message>
    <message>
        <location line="+74"/>
        <location line="+2"/>
        <source>Select Store</source>
        <translation>መደብር ምረጥ</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Name</source>
        <translation>ስም</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Quantity</source>
        <translation>ብዛት</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Price</source>
        <translation>ዋጋ</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Record Sale</source>
        <translation>ሽያጭ መዝግብ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Close Note</source>
        <translation>ማስታወሻ ዝጋ</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+67"/>
        <source>Add Note</source>
        <translation>ማስታወሻ ጨምር</translation>
    </message>
    <message>
        <location line="-59"/>
        <location line="+1"/>
        <source>On credit</source>
        <translation>በዱቤ</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1, change the customer</source>
        <translation>%1፣ ደንበኛውን ቀይር</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Choose the customer</source>
        <translation>ደንበኛ ምረጥ</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Paid now</source>
        <translation>አሁን የተከፈለ</translation>
    </message>
</context>
<context>
    <name>SaleFormModel</name>
    <message>
        <location filename="../sales/saleformmodel.cpp" line="+65"/>
        <source>Enter both the quantity and the price</source>
        <translation>ብዛቱንም ዋጋውንም ያስገቡ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No item has the barcode %1.</source>
        <translation>ባርኮድ %1 ያለው ዕቃ የለም።</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The sale of %1 was not saved to the records: this computer could not write it. Try again.</source>
        <translation>የ%1 ሽያጭ አልተመዘገበም፤ ይህ ኮምፒውተር ሊጽፈው አልቻለም። እንደገና ይሞክሩ።</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Choose the customer who buys on credit</source>
        <translation>በዱቤ የሚገዛውን ደንበኛ ይምረጡ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Enter what is paid now (0 when nothing)</source>
        <translation>አሁን የተከፈለውን ያስገቡ (ምንም ካልተከፈለ 0)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Paid must not be more than the sale&apos;s total</source>
        <translation>የተከፈለው ከሽያጩ ጠቅላላ መብለጥ የለበትም</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Credit • %1</source>
        <translation>ዱቤ • %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Choose the customer</source>
        <translation>ደንበኛ ምረጥ</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Owes %1 BR of this sale</source>
        <translation>ከዚህ ሽያጭ ዕዳ %1 BR</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>Add To %1</source>
        <translation>ወደ %1 ጨምር</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Update Item &apos;%1&apos;</source>
        <translation>ዕቃውን አዘምን፦ &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+207"/>
        <source>Select the store first</source>
        <translation>መጀመሪያ መደብር ይምረጡ</translation>
    </message>
    <message>
        <location line="+141"/>
        <source>Saved To Records!</source>
        <translation>በመዝገብ ተቀምጧል!</translation>
    </message>
    <message>
        <location filename="../sales/saleformmodel.h" line="+178"/>
        <source>Sell at 0 BR?</source>
        <translation>በ0 BR ይሸጥ?</translation>
    </message>
</context>
<context>
    <name>SaleListModel</name>
    <message>
        <location filename="../sales/salelistmodel.cpp" line="+154"/>
        <source>No sales yet today.</source>
        <translation>ዛሬ ገና ሽያጭ የለም።</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No sales on this day.</source>
        <translation>በዚህ ቀን ሽያጭ የለም።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No sale was deleted today.</source>
        <translation>ዛሬ የተሰረዘ ሽያጭ የለም።</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No sale was deleted on this day.</source>
        <translation>በዚህ ቀን የተሰረዘ ሽያጭ የለም።</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No sales by this seller yet today.</source>
        <translation>የዚህ ሻጭ ሽያጭ ዛሬ ገና የለም።</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No sales by this seller on this day.</source>
        <translation>በዚህ ቀን የዚህ ሻጭ ሽያጭ የለም።</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Sales Record • %1 sale</source>
        <translation>የሽያጭ መዝገብ • %1 ሽያጭ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sales Record • %1 sales</source>
        <translation>የሽያጭ መዝገብ • %1 ሽያጮች</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Deleted Sales • %1 Sale</source>
        <translation>የተሰረዙ ሽያጮች • %1 ሽያጭ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Deleted Sales • %1 Sales</source>
        <translation>የተሰረዙ ሽያጮች • %1 ሽያጮች</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Credit • %1</source>
        <translation>ዱቤ • %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Balance %1 BR</source>
        <translation>ቀሪ %1 BR</translation>
    </message>
</context>
<context>
    <name>SaleListTab</name>
    <message>
        <location filename="../sales/SaleListTab.qml" line="+34"/>
        <location line="+2"/>
        <source>Search</source>
        <translation>ፈልግ</translation>
    </message>
</context>
<context>
    <name>SaleSheets</name>
    <message>
        <location filename="../sales/SaleSheets.qml" line="+80"/>
        <location line="+1"/>
        <source>Print receipt</source>
        <translation>ደረሰኝ አትም</translation>
    </message>
</context>
<context>
    <name>SaleStockStrip</name>
    <message>
        <location filename="../sales/SaleStockStrip.qml" line="+75"/>
        <source>Add stock</source>
        <translation>ክምችት ጨምር</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Edit item</source>
        <translation>ዕቃ አስተካክል</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Item details</source>
        <translation>የዕቃው ዝርዝር</translation>
    </message>
</context>
<context>
    <name>SaleStripChip</name>
    <message>
        <location filename="../sales/salestripchips.cpp" line="+40"/>
        <source>a moment ago</source>
        <translation>ከጥቂት ጊዜ በፊት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a minute ago</source>
        <translation>ከአንድ ደቂቃ በፊት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 minutes ago</source>
        <translation>ከ%1 ደቂቃ በፊት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>about an hour ago</source>
        <translation>ከአንድ ሰዓት ገደማ በፊት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 hours ago</source>
        <translation>ከ%1 ሰዓት በፊት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a day ago</source>
        <translation>ከአንድ ቀን በፊት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 days ago</source>
        <translation>ከ%1 ቀን በፊት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>about a month ago</source>
        <translation>ከአንድ ወር ገደማ በፊት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 months ago</source>
        <translation>ከ%1 ወር በፊት</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>about a year ago</source>
        <translation>ከአንድ ዓመት ገደማ በፊት</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 years ago</source>
        <translation>ከ%1 ዓመት በፊት</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stock </source>
        <translation>ክምችት </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Purchased </source>
        <translation>የተገዛበት </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No Sale Recorded!</source>
        <translation>ሽያጭ አልተመዘገበም!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Last Sale </source>
        <translation>የመጨረሻ ሽያጭ </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Last Sale Date </source>
        <translation>የመጨረሻ ሽያጭ ቀን </translation>
    </message>
</context>
<context>
    <name>SaleTexts</name>
    <message>
        <location filename="../sales/saletexts.cpp" line="+67"/>
        <source>Unit Loss</source>
        <translation>ነጠላ ኪሳራ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unit Profit</source>
        <translation>ነጠላ ትርፍ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Total Loss</source>
        <translation>ጠቅላላ ኪሳራ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Total Profit</source>
        <translation>ጠቅላላ ትርፍ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No Reason Defined By `%1`</source>
        <translation>`%1` ምክንያት አልሰጡም</translation>
    </message>
</context>
<context>
    <name>SalesPage</name>
    <message>
        <location filename="../sales/SalesPage.qml" line="+43"/>
        <location line="+55"/>
        <source>Choose a day</source>
        <translation>ቀን ምረጥ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Help</source>
        <translation>እገዛ</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&lt;b&gt;Analytics&lt;/b&gt;&lt;br&gt;Profit • Daily Accumulative Profit&lt;br&gt;Cash • Daily Accumulative Cash&lt;br&gt;Types • Number Of Types Items Sold&lt;br&gt;Quantity • Total Number Of Items Sold&lt;br&gt;Percentage • Profit * 100 / Cash&lt;br&gt;&lt;br&gt;&lt;b&gt;Sale Form&lt;/b&gt;&lt;br&gt;Store • The store of the current sale&lt;br&gt;Name • Item name initial&lt;br&gt;Amount • Quantity of the sale &lt;br&gt;Price • The unit price of the item &lt;br&gt;Note • Located at the end of the form.&lt;br&gt;used to add a text note to the sale </source>
        <translation>&lt;b&gt;ትንታኔ&lt;/b&gt;&lt;br&gt;ትርፍ • የዕለቱ ድምር ትርፍ&lt;br&gt;ጥሬ ገንዘብ • የዕለቱ ድምር ጥሬ ገንዘብ&lt;br&gt;ዓይነቶች • የተሸጡ የዕቃ ዓይነቶች ብዛት&lt;br&gt;ብዛት • የተሸጡ ዕቃዎች ጠቅላላ ብዛት&lt;br&gt;መቶኛ • ትርፍ * 100 / ጥሬ ገንዘብ&lt;br&gt;&lt;br&gt;&lt;b&gt;የሽያጭ ቅጽ&lt;/b&gt;&lt;br&gt;መደብር • የአሁኑ ሽያጭ መደብር&lt;br&gt;ስም • የዕቃው ስም መጀመሪያ&lt;br&gt;ብዛት • የሽያጩ ብዛት&lt;br&gt;ዋጋ • የዕቃው ነጠላ ዋጋ&lt;br&gt;ማስታወሻ • በቅጹ መጨረሻ ላይ ይገኛል፤&lt;br&gt;ለሽያጩ የጽሑፍ ማስታወሻ ለማከል ያገለግላል</translation>
    </message>
</context>
<context>
    <name>SalesRecordsView</name>
    <message>
        <location filename="../sales/SalesRecordsView.qml" line="+36"/>
        <source>Records</source>
        <translation>መዝገቦች</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Combined</source>
        <translation>ድምር</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Deleted</source>
        <translation>የተሰረዙ</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+48"/>
        <source>Sellers</source>
        <translation>ሻጮች</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Sales of %1</source>
        <translation>የ%1 ሽያጮች</translation>
    </message>
</context>
<context>
    <name>SalesTotalsModel</name>
    <message>
        <location filename="../sales/salestotalsmodel.cpp" line="+128"/>
        <source>Nobody has sold anything yet today.</source>
        <translation>ዛሬ ገና ማንም አልሸጠም።</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nobody sold anything on this day.</source>
        <translation>በዚህ ቀን ማንም አልሸጠም።</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No sales yet today.</source>
        <translation>ዛሬ ገና ሽያጭ የለም።</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No sales on this day.</source>
        <translation>በዚህ ቀን ሽያጭ የለም።</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Sellers</source>
        <translation>ሻጮች</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Combined Sales • %1 Items</source>
        <translation>የሽያጭ ድምር • %1 ዕቃዎች</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 Items</source>
        <translation>%1 ዕቃዎች</translation>
    </message>
    <message>
        <location filename="../sales/salestotalsmodel.h" line="+85"/>
        <source>Loss</source>
        <translation>ኪሳራ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Profit</source>
        <translation>ትርፍ</translation>
    </message>
</context>
<context>
    <name>SearchPicker</name>
    <message>
        <location filename="../kit/SearchPicker.qml" line="+29"/>
        <source>Search Item Name</source>
        <translation>የዕቃ ስም ፈልግ</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>No Suggestions</source>
        <translation>ምንም ጥቆማ የለም</translation>
    </message>
</context>
<context>
    <name>SellerSalesView</name>
    <message>
        <location filename="../sales/SellerSalesView.qml" line="+32"/>
        <source>Profit</source>
        <translation>ትርፍ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cash</source>
        <translation>ጥሬ ገንዘብ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quantity</source>
        <translation>ብዛት</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Types</source>
        <translation>ዓይነቶች</translation>
    </message>
</context>
<context>
    <name>ServerForm</name>
    <message>
        <location filename="../session/serverform.cpp" line="+14"/>
        <source>Server address is required!</source>
        <translation>የአገልጋይ አድራሻ ያስፈልጋል!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type a host name or address, such as shop-pc or 192.168.1.20:3000</source>
        <translation>የኮምፒውተር ስም ወይም አድራሻ ጻፍ፤ ለምሳሌ shop-pc ወይም 192.168.1.20:3000</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Your session belongs to this server: changing it signs you out.</source>
        <translation>የገባኸው በዚህ አገልጋይ ነው፤ መቀየሩ ያስወጣሃል።</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>This server is beyond the local network: use https, or allow an unencrypted connection.</source>
        <translation>ይህ አገልጋይ ከአካባቢው አውታረ መረብ ውጭ ነው፤ https ተጠቀም ወይም ያልተመሰጠረ ግንኙነት ፍቀድ።</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>No server answers at %1.</source>
        <translation>በ%1 የሚመልስ አገልጋይ የለም።</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 answers, but it is not an Ovra server.</source>
        <translation>%1 ይመልሳል፤ ግን የOvra አገልጋይ አይደለም።</translation>
    </message>
</context>
<context>
    <name>ServerSheet</name>
    <message>
        <location filename="../session/ServerSheet.qml" line="+22"/>
        <source>Server</source>
        <translation>አገልጋይ</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Change the server?</source>
        <translation>አገልጋዩ ይቀየር?</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The Ovra server of your business, on this computer, the shop&apos;s network or the internet.</source>
        <translation>የድርጅትህ የOvra አገልጋይ፤ በዚህ ኮምፒውተር፣ በሱቁ አውታረ መረብ ወይም በኢንተርኔት ላይ።</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Server address</source>
        <translation>የአገልጋይ አድራሻ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>eg. shop-pc, 192.168.1.20:3000 or https://shop.example.com</source>
        <translation>ለምሳሌ shop-pc፣ 192.168.1.20:3000 ወይም https://shop.example.com</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Allow an unencrypted connection</source>
        <translation>ያልተመሰጠረ ግንኙነት ፍቀድ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Without https, your password and your business&apos;s figures cross the internet readable by anyone on the way.</source>
        <translation>ያለ https የይለፍ ቃልህና የድርጅትህ አሃዞች በመንገድ ላይ ላለ ማንም ሰው በሚነበብ መልኩ በኢንተርኔት ይተላለፋሉ።</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Servers on this network</source>
        <translation>በዚህ አውታረ መረብ ያሉ አገልጋዮች</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Use this server</source>
        <translation>ይህን አገልጋይ ተጠቀም</translation>
    </message>
</context>
<context>
    <name>ServerSwitch</name>
    <message>
        <location filename="../session/serverswitch.cpp" line="+45"/>
        <source>Looking for servers…</source>
        <translation>አገልጋዮችን በመፈለግ ላይ…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No servers found on this network</source>
        <translation>በዚህ አውታረ መረብ ምንም አገልጋይ አልተገኘም</translation>
    </message>
</context>
<context>
    <name>SettingsSheet</name>
    <message>
        <location filename="../settings/SettingsSheet.qml" line="+23"/>
        <source>Settings</source>
        <translation>ቅንብሮች</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Sales</source>
        <translation>ሽያጭ</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+5"/>
        <location line="+5"/>
        <source>Bulk Selling</source>
        <translation>ሽያጭ ማጠራቀም</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Receipts</source>
        <translation>ደረሰኞች</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Change Password</source>
        <translation>የይለፍ ቃል ቀይር</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Themes</source>
        <translation>ገጽታዎች</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+6"/>
        <source>Language</source>
        <translation>ቋንቋ</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+6"/>
        <source>Ethiopian month names</source>
        <translation>የወር ስሞች በእንግሊዝኛ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sep, Oct, …</source>
        <translation>Sep, Oct, …</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Meskerem, Tikimt, …</source>
        <translation>Meskerem, Tikimt, …</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Server: %1</source>
        <translation>አገልጋይ፦ %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Server</source>
        <translation>አገልጋይ</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Cache Info</source>
        <translation>የማከማቻ መረጃ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Logout</source>
        <translation>ውጣ</translation>
    </message>
</context>
<context>
    <name>ShortageSheet</name>
    <message>
        <location filename="../stock/ShortageSheet.qml" line="+23"/>
        <source>Inventory Shortage</source>
        <translation>የክምችት ጉድለት</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <location filename="../shell/SideMenu.qml" line="+107"/>
        <source>Log out</source>
        <translation>ውጣ</translation>
    </message>
</context>
<context>
    <name>StaffModel</name>
    <message>
        <location filename="../org/staffmodel.cpp" line="+75"/>
        <source>Works in • %1</source>
        <translation>የሚሠራበት • %1</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No other staff accounts yet. Press &quot;+&quot; to add one.</source>
        <translation>እስካሁን ሌላ የሠራተኛ መለያ የለም። ለመጨመር &quot;+&quot;ን ይጫኑ።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No other staff accounts to show. The head adds them.</source>
        <translation>የሚታይ ሌላ የሠራተኛ መለያ የለም። መለያዎቹን የሚጨምረው ባለቤቱ ነው።</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 Delete?</source>
        <translation>%1 ይሰረዝ?</translation>
    </message>
</context>
<context>
    <name>StockActionBar</name>
    <message>
        <location filename="../stock/StockActionBar.qml" line="+58"/>
        <source>TRANSFER</source>
        <translation>አዘዋውር</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
</context>
<context>
    <name>StockCard</name>
    <message>
        <location filename="../stock/StockCard.qml" line="+93"/>
        <source>%1 %2</source>
        <comment>an action, then the item it acts on</comment>
        <translation>%2 %1</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Details</source>
        <translation>ዝርዝር</translation>
    </message>
</context>
<context>
    <name>StockListModel</name>
    <message>
        <location filename="../stock/stocklistmodel.cpp" line="+45"/>
        <source>Purchased %1</source>
        <translation>የግዢ ዋጋ %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stock %1</source>
        <translation>ክምችት %1</translation>
    </message>
</context>
<context>
    <name>StockMoveForm</name>
    <message>
        <location filename="../stock/stockmoveform.cpp" line="+17"/>
        <source>Quantity Required!</source>
        <translation>ብዛት ያስፈልጋል!</translation>
    </message>
</context>
<context>
    <name>StockPage</name>
    <message>
        <location filename="../stock/StockPage.qml" line="+67"/>
        <source>Inventory Shortage</source>
        <translation>የክምችት ጉድለት</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>History</source>
        <translation>ታሪክ</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Export</source>
        <translation>ወደ ፋይል አውጣ</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Items</source>
        <translation>ዕቃዎች</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+2"/>
        <source>Search</source>
        <translation>ፈልግ</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Change</source>
        <translation>አስተካክል</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Add To %1</source>
        <translation>ወደ %1 ጨምር</translation>
    </message>
</context>
<context>
    <name>StockPageModel</name>
    <message>
        <location filename="../stock/stockpagemodel.cpp" line="+131"/>
        <source>%1 Items</source>
        <translation>%1 ዕቃ</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>There is no shortage in any inventory!</source>
        <translation>በየትኛውም ክምችት ጉድለት የለም!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There is no shortage in %1&apos;s inventory!</source>
        <translation>በ%1 ክምችት ጉድለት የለም!</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>There is no store yet, so there is no stock to show.</source>
        <translation>እስካሁን መደብር ስለሌለ የሚታይ ክምችት የለም።</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No store has stock yet.</source>
        <translation>እስካሁን የትኛውም መደብር ክምችት የለውም።</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 has no stock yet.</source>
        <translation>%1 እስካሁን ክምችት የለውም።</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Press &quot;ADD&quot; to bring items in.</source>
        <translation>ዕቃ ለማስገባት &quot;ጨምር&quot;ን ይጫኑ።</translation>
    </message>
</context>
<context>
    <name>StockSummary</name>
    <message>
        <location filename="../stock/StockSummary.qml" line="+61"/>
        <source>Types</source>
        <translation>ዓይነቶች</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Quantity</source>
        <translation>ብዛት</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Worth</source>
        <translation>ግምት</translation>
    </message>
</context>
<context>
    <name>StoreForm</name>
    <message>
        <location filename="../org/storeform.cpp" line="+25"/>
        <source>required</source>
        <translation>ያስፈልጋል</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Choose Shop or Storage</source>
        <translation>ሱቅ ወይም መጋዘን ይምረጡ</translation>
    </message>
</context>
<context>
    <name>StoreFormSheet</name>
    <message>
        <location filename="../org/StoreFormSheet.qml" line="+18"/>
        <source>ADD</source>
        <translation>ጨምር</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Shop Name</source>
        <translation>የሱቅ ስም</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Store Type</source>
        <translation>የመደብር ዓይነት</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Address</source>
        <translation>አድራሻ</translation>
    </message>
</context>
<context>
    <name>StoreType</name>
    <message>
        <location filename="../org/domainlabels.cpp" line="-2"/>
        <source>Shop</source>
        <translation>ሱቅ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Storage</source>
        <translation>መጋዘን</translation>
    </message>
</context>
<context>
    <name>ThemeActions</name>
    <message>
        <location filename="../shell/ThemeActions.qml" line="+23"/>
        <source>Theme colour: %1</source>
        <translation>የገጽታ ቀለም፦ %1</translation>
    </message>
</context>
<context>
    <name>ThemeButton</name>
    <message>
        <location filename="../settings/ThemeButton.qml" line="+17"/>
        <source>Theme: %1</source>
        <translation>ገጽታ፦ %1</translation>
    </message>
</context>
<context>
    <name>ThemeModes</name>
    <message>
        <location filename="../storage/thememode.h" line="+23"/>
        <source>Light</source>
        <translation>ብርሃን</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dark</source>
        <translation>ጨለማ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>System</source>
        <translation>እንደ ሲስተሙ</translation>
    </message>
</context>
<context>
    <name>ThemeSheet</name>
    <message>
        <location filename="../settings/ThemeSheet.qml" line="+14"/>
        <source>Change theme</source>
        <translation>ገጽታ ቀይር</translation>
    </message>
</context>
<context>
    <name>TitledSheet</name>
    <message>
        <location filename="../kit/TitledSheet.qml" line="+124"/>
        <source>Close</source>
        <translation>ዝጋ</translation>
    </message>
</context>
<context>
    <name>TransferSheet</name>
    <message>
        <location filename="../stock/TransferSheet.qml" line="+22"/>
        <source>Transfer</source>
        <translation>ማዘዋወር</translation>
    </message>
    <message>
        <location line="+45"/>
        <location line="+10"/>
        <source>Choose Store</source>
        <translation>መደብር ምረጥ</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>From</source>
        <translation>መነሻ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>To</source>
        <translation>መድረሻ</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Quantity</source>
        <translation>ብዛት</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+24"/>
        <source>Add Note</source>
        <translation>ማስታወሻ ጨምር</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>TRANSFER</source>
        <translation>አዘዋውር</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Hide Note</source>
        <translation>ማስታወሻ ደብቅ</translation>
    </message>
</context>
<context>
    <name>UnsentSales</name>
    <message>
        <location filename="../shop/unsentsales.cpp" line="+14"/>
        <source>1 unsent sale will be lost.</source>
        <translation>1 ያልተላከ ሽያጭ ይጠፋል።</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 unsent sales will be lost.</source>
        <translation>%1 ያልተላኩ ሽያጮች ይጠፋሉ።</translation>
    </message>
</context>
</TS>
