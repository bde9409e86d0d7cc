/*
 * Holds the lookup tables as constant arrays of string views and answers every query by a linear
 * search over them. Callers receive either a span over an array, which copies nothing, or QString
 * copies made for filling controls. The code and name lookups all pass through one template, which
 * is told which column to compare; the text lookups then use the index it returns to read the
 * other column. Institutions are plain names without codes, so they have their own list and search
 * functions. Nothing here changes after start-up, so calls may come in any order.
 */
#include "apply/CodeTables.h"

namespace CodeTables {

namespace {

// The position is the meaning here: institutionIndex returns it and institutionNames keeps it, so
// inserting or moving an entry changes the index of every institution after it. New names go in
// without surrounding blanks, because the search trims only the text it is given.
const QStringView kInstitutions[] = {
    u"",
    u"財團法人台灣電子檢驗中心",
    u"財團法人台灣大電力研究試驗中心",
    u"國立成功大學防火安全研究中心",
    u"財團法人台灣建築中心",
    u"財團法人金屬工業研究發展中心",
    u"財團法人精密機械研究發展中心",
    u"財團法人工業技術研究院",
};

// The index is one less than the code: "3" stands at index 2. Code that needs the stored value
// must read the code column and not use the index.
const CodeEntry kCertificateKinds[] = {
    {u"1", u"ISO證書"},      {u"2", u"EMC證書"},      {u"3", u"安全標誌"}, {u"4", u"正字標記"},
    {u"5", u"型式認可證書"}, {u"6", u"驗證登錄證書"}, {u"7", u"MRA證書"},
};

// Codes are text, not numbers: "01" is found, "1" is not. Positions do not follow the codes
// either, as "25" stands at index 4 and "19" after it at index 5, so a binary search by code would
// miss entries.
const CodeEntry kChangeItems[] = {
    {u"01", u"申請人中文名稱"}, {u"03", u"申請人中文地址"}, {u"16", u"增列系列型號"},
    {u"17", u"註銷系列型號"},   {u"25", u"刪除系列型號"},   {u"19", u"減列生產廠場"},
};

// Code: the value stored; name: the display text.
const CodeEntry kProductCategories[] = {
    {u"交流馬達電容器", u"1.交流馬達電容器"},
    {u"電氣電驛", u"2.電氣電驛"},
    {u"冷媒壓縮機", u"3.冷媒壓縮機"},
    {u"螢光燈管用啟動器", u"4.螢光燈管用啟動器"},
    {u"愛迪生燈座", u"5.愛迪生燈座"},
    {u"螢光燈管燈座及啟動器座", u"6.螢光燈管燈座及啟動器座"},
    {u"燈具電源軌道系統", u"7.燈具電源軌道系統"},
    {u"其他燈座", u"8.其他燈座"},
    {u"電器用開關", u"9.電器用開關"},
    {u"器具用插接器", u"10.器具用插接器"},
    {u"攜帶式二次鋰電池", u"11.攜帶式二次鋰電池"},
    {u"電子設備用固定式電容器", u"12.電子設備用固定式電容器"},
    {u"溫度熔線", u"13.溫度熔線"},
    {u"家用自動控制器", u"14.家用自動控制器"},
    {u"家用及類似用途低電壓連接裝置", u"15.家用及類似用途低電壓連接裝置"},
    {u"低電壓連接裝置", u"16.低電壓連接裝置"},
    {u"扁平快速連接端子", u"17.扁平快速連接端子"},
    {u"小型保險絲", u"18.小型保險絲"},
    {u"充電器", u"19.充電器"},
    {u"大容量無熔線斷路器", u"20.大容量無熔線斷路器"},
    {u"具有數位無線電視接收功能之設備", u"21.具有數位無線電視接收功能之設備"},
    {u"電機電子產品之原物料、材料及零組件", u"22.電機電子產品之原物料、材料及零組件"},
    {u"健身腳踏車", u"23.健身腳踏車"},
    {u"跑步機", u"24.跑步機"},
    {u"橢圓機", u"25.橢圓機"},
    {u"卡客車用翻修輪胎", u"26.卡客車用翻修輪胎"},
    {u"深層海水包裝飲用水(限100%深層海水製成)", u"27.深層海水包裝飲用水(限100%深層海水製成)"},
    {u"車輛(整車)", u"28.車輛(整車)"},
    {u"車輛(零組件)", u"29.車輛(零組件)"},
    {u"深層海水包裝飲用水(限100%深層海水製成)", u"32.深層海水包裝飲用水(限100%深層海水製成)"},
};

// A few codes carry a blank inside, such as "IT-IMQ SpA" and "SG-TUV SUD". Lookups trim only the
// ends, so that inner blank has to be present in the text searched for. The part before the hyphen
// is what issuerCountry cuts off, so a new code has to keep the two-letter prefix.
const CodeEntry kIssuers[] = {
    {u"KR-KFQ", u"Korean Foundation for Quality"},
    {u"DE-BV", u"Bureau Veritas Certification Germany GmbH"},
    {u"IT-IMQ SpA", u"IMQ S.p.A."},
    {u"TW-SGS", u"台灣檢驗科技股份有限公司"},
    {u"TW-LROA", u"英商勞氏檢驗股份有限公司台灣分公司"},
    {u"TW-BSI", u"香港商英國標準協會太平洋有限公司台灣分公司"},
    {u"TW-TUV", u"台灣德國萊因技術監護顧問股份有限公司"},
    {u"TW-QORN", u"QORN"},
    {u"SE-DNV", u"DNV Certification AB"},
    {u"JP-JTCCM", u"Japan Testing Center for Construction Materials"},
    {u"JP-JIA", u"Japan Gas Appliances Inspection Association"},
    {u"TW-AFNOR", u"艾法諾國際股份有限公司"},
    {u"TW-UCS", u"環球國際驗證股份有限公司"},
    {u"TW-DNV", u"立恩威國際驗證股份有限公司"},
    {u"JP-JQA", u"Japan Quality Assurance Organization (JQA),Management Systems Sector"},
    {u"TW-TUVAP", u"香港商漢德技術監督服務亞太有限公司台灣分公司"},
    {u"SI-SIQ", u"Slovenian Institute of Quality and Metrology"},
    {u"JP-BSI", u"BSI Group Japan K.K."},
    {u"JP-JET", u"日本電氣安全環境研究所ISO登錄中心"},
    {u"JP-JSA", u"日本規格協會審查登錄事業部"},
    {u"JP-JICQA", u"JIC Quality Assurance Co., Ltd."},
    {u"TW-DQS", u"優麗國際管理系統驗證股份有限公司"},
    {u"IT-RINA", u"RINA Services S.p.A."},
    {u"NL-DEKRA", u"DEKRA Certification B.V."},
    {u"MY-SIRIM", u"SIRIM QAS International Sdn. Bhd."},
    {u"TW-MIRDC", u"金屬工業研究發展中心"},
    {u"JP-JACO", u"Japan Audit & Certification Organization for Environment and Quality"},
    {u"JP-OISC", u"Organization of International Standards Certification Co., Ltd."},
    {u"VN-TUVNORD", u"TUV NORD VIETNAM COMPANY LIMITED"},
    {u"ID-PT TUV", u"PT TUV Rheinland Indonesia"},
    {u"JP-DQS", u"DQS Japan Inc."},
    {u"TW-ETC", u"財團法人台灣電子檢驗中心"},
    {u"SG-TUV SUD", u"TUV SUD PSB Pte. Ltd."},
    {u"CZ-CQS", u"CQS-Czech Association for Quality Certification"},
    {u"KR-DQS", u"DQS Korea LLC."},
    {u"JP-LRQA", u"Lloyd's Register Quality Assurance Ltd., Japan Branch"},
    {u"TW-URS", u"嘉特國際驗證股份有限公司"},
    {u"DE-DEKRA", u"DEKRA Certification GmbH"},
    {u"TW-ARES", u"亞瑞仕國際有限公司"},
    {u"AT-QA", u"Quality Austria-Trainings,-Zertifizierungs-und-Begutachtungs-GmbH"},
    {u"US-DQS", u"DQS Inc."},
    {u"UK-BSI", u"BSI Assurance UK Ltd."},
    {u"AT-TUV", u"TUV AUSTRIA CERT GMBH"},
    {u"JP-BCJSAR", u"The Building Center of Japan, System Assessment And Registration Department"},
    {u"KR-KSA", u"Korean Standards Association"},
    {u"TH-MASCI",
     u"Management System Certification Institute (Thailand), Foundation for Industrial Development"},
    {u"IN-BSI", u"BSI Group India Private Limited"},
    {u"PH-SGS", u"SGS Philippines, Inc."},
    {u"KR-BSI", u"BSI Group Korea"},
    {u"KR-ISC", u"International Standard Certification Co., Ltd."},
    {u"IN-BV", u"Bureau Veritas Certification (India) Pvt. Ltd."},
    {u"TW-BV", u"台灣衛理國際品保驗證股份有限公司"},
    {u"KR-SPEC", u"SPEC CO., LTD"},
    {u"TH-GLOBAL", u"Global Certification Service Limited"},
    {u"US-PJR", u"Perry Johnson Registrars, Inc."},
    {u"US-NSF", u"NSF International Strategic Registrations, Ltd."},
};

// Names use the standard 群 throughout, also where older tables held a user-defined Big5 form of
// it: only the codes reach the file, and the standard character prints in every font.
const CodeEntry kCountries[] = {
    {u"AD", u"安道爾"},
    {u"AE", u"阿拉伯聯合大公國"},
    {u"AF", u"阿富汗"},
    {u"AG", u"安地卡及巴布達"},
    {u"AI", u"英屬安圭拉"},
    {u"AL", u"阿爾巴尼亞"},
    {u"AM", u"亞美尼亞"},
    {u"AN", u"荷屬安地列斯"},
    {u"AO", u"安哥拉"},
    {u"AQ", u"南極洲"},
    {u"AR", u"阿根廷"},
    {u"AS", u"美屬薩摩亞"},
    {u"AT", u"奧地利"},
    {u"AU", u"澳大利亞"},
    {u"AW", u"阿魯巴"},
    {u"AZ", u"亞塞拜然"},
    {u"BA", u"波士尼亞"},
    {u"BB", u"巴貝多"},
    {u"BD", u"孟加拉"},
    {u"BE", u"比利時"},
    {u"BF", u"布吉納法索"},
    {u"BG", u"保加利亞"},
    {u"BH", u"巴林"},
    {u"BI", u"蒲隆地"},
    {u"BJ", u"貝南（達荷美）"},
    {u"BM", u"百慕達"},
    {u"BN", u"汶萊"},
    {u"BO", u"玻利維亞"},
    {u"BR", u"巴西"},
    {u"BS", u"巴哈馬"},
    {u"BT", u"不丹"},
    {u"BU", u"緬甸(舊國別)"},
    {u"BV", u"波維特島"},
    {u"BW", u"波札那"},
    {u"BY", u"白俄羅斯"},
    {u"BZ", u"貝里斯"},
    {u"CA", u"加拿大"},
    {u"CC", u"可可斯群島"},
    {u"CF", u"中非"},
    {u"CG", u"剛果"},
    {u"CH", u"瑞士"},
    {u"CI", u"象牙海岸"},
    {u"CK", u"科克群島"},
    {u"CL", u"智利"},
    {u"CM", u"喀麥隆"},
    {u"CN", u"中國大陸"},
    {u"CO", u"哥倫比亞"},
    {u"CR", u"哥斯大黎加"},
    {u"CU", u"古巴"},
    {u"CV", u"維德角島"},
    {u"CX", u"聖誕島"},
    {u"CY", u"賽普勒斯"},
    {u"CZ", u"捷克"},
    {u"DD", u"東德"},
    {u"DE", u"德國"},
    {u"DJ", u"吉布地"},
    {u"DK", u"丹麥"},
    {u"DM", u"多米尼克"},
    {u"DO", u"多明尼加"},
    {u"DZ", u"阿爾及利亞"},
    {u"EC", u"厄瓜多"},
    {u"EE", u"愛沙尼亞"},
    {u"EG", u"埃及"},
    {u"EH", u"西撒哈拉"},
    {u"ER", u"厄利垂亞(原依索比亞)"},
    {u"ES", u"西班牙"},
    {u"ET", u"依索比亞(舊國別)"},
    {u"FI", u"芬蘭"},
    {u"FJ", u"斐濟"},
    {u"FK", u"福克蘭群島"},
    {u"FM", u"密克羅尼西亞"},
    {u"FO", u"法羅群島"},
    {u"FR", u"法國"},
    {u"FX", u"法國本土"},
    {u"GA", u"加彭"},
    {u"GB", u"英國"},
    {u"GD", u"格瑞那達"},
    {u"GE", u"喬治亞"},
    {u"GF", u"法屬圭亞那"},
    {u"GG", u"喬治亞(舊國別)"},
    {u"GH", u"迦納"},
    {u"GI", u"直布羅陀"},
    {u"GL", u"格陵蘭"},
    {u"GM", u"甘比亞"},
    {u"GN", u"幾內亞"},
    {u"GP", u"瓜德魯普島"},
    {u"GQ", u"赤道幾內亞"},
    {u"GR", u"希臘"},
    {u"GS", u"南喬治亞及南桑威奇群"},
    {u"GT", u"瓜地馬拉"},
    {u"GU", u"關島"},
    {u"GW", u"幾內亞比索"},
    {u"GY", u"蓋亞那"},
    {u"HK", u"香港"},
    {u"HM", u"赫德及麥當勞群島"},
    {u"HN", u"宏都拉斯"},
    {u"HR", u"克羅埃西亞"},
    {u"HT", u"海地"},
    {u"HU", u"匈牙利"},
    {u"ID", u"印尼"},
    {u"IE", u"愛爾蘭"},
    {u"IL", u"以色列"},
    {u"IN", u"印度"},
    {u"IO", u"英屬印度洋地區"},
    {u"IQ", u"伊拉克"},
    {u"IR", u"伊朗"},
    {u"IS", u"冰島"},
    {u"IT", u"義大利"},
    {u"JM", u"牙買加"},
    {u"JO", u"約旦"},
    {u"JP", u"日本"},
    {u"KE", u"肯亞"},
    {u"KG", u"吉爾吉斯"},
    {u"KH", u"柬埔寨王國"},
    {u"KI", u"吉里巴斯"},
    {u"KM", u"葛摩"},
    {u"KN", u"聖克里斯多福"},
    {u"KP", u"北韓"},
    {u"KR", u"韓國"},
    {u"KW", u"科威特"},
    {u"KY", u"開曼群島"},
    {u"KZ", u"哈薩克"},
    {u"LA", u"寮國"},
    {u"LB", u"黎巴嫩"},
    {u"LC", u"聖露西亞"},
    {u"LI", u"列支敦斯登"},
    {u"LK", u"斯里蘭卡"},
    {u"LR", u"賴比瑞亞"},
    {u"LS", u"賴索托"},
    {u"LT", u"立陶宛"},
    {u"LU", u"盧森堡"},
    {u"LV", u"拉脫維亞"},
    {u"LY", u"利比亞"},
    {u"MA", u"摩洛哥"},
    {u"MC", u"摩納哥"},
    {u"MD", u"摩爾多瓦"},
    {u"MG", u"馬達加斯加"},
    {u"MH", u"馬紹爾群島"},
    {u"MK", u"馬其頓"},
    {u"ML", u"馬利"},
    {u"MM", u"緬甸"},
    {u"MN", u"蒙古"},
    {u"MO", u"澳門"},
    {u"MP", u"北馬里亞納群島"},
    {u"MPS", u"塞班島"},
    {u"MQ", u"法屬馬丁尼克"},
    {u"MR", u"茅利塔尼亞"},
    {u"MS", u"蒙瑟拉特島"},
    {u"MT", u"馬爾他"},
    {u"MU", u"模里西斯"},
    {u"MV", u"馬爾地夫"},
    {u"MW", u"馬拉威"},
    {u"MX", u"墨西哥"},
    {u"MY", u"馬來西亞"},
    {u"MZ", u"莫三比克"},
    {u"NA", u"納米比亞"},
    {u"NC", u"新喀里多亞島"},
    {u"NE", u"尼日"},
    {u"NF", u"諾福克群島"},
    {u"NG", u"奈及利亞"},
    {u"NI", u"尼加拉瓜"},
    {u"NL", u"荷蘭"},
    {u"NO", u"挪威"},
    {u"NP", u"泥泊爾"},
    {u"NR", u"諾魯"},
    {u"NT", u"中立區"},
    {u"NU", u"紐威島"},
    {u"NZ", u"紐西蘭"},
    {u"OM", u"阿曼"},
    {u"PA", u"巴拿馬"},
    {u"PE", u"秘魯"},
    {u"PF", u"法屬玻里尼西亞"},
    {u"PG", u"巴布亞紐幾內亞"},
    {u"PH", u"菲律賓"},
    {u"PK", u"巴基斯坦"},
    {u"PL", u"波蘭"},
    {u"PM", u"聖匹及密啟倫群島"},
    {u"PN", u"皮特康島"},
    {u"PR", u"波多黎各"},
    {u"PT", u"葡萄牙"},
    {u"PW", u"帛琉群島"},
    {u"PY", u"巴拉圭"},
    {u"QA", u"卡達"},
    {u"RE", u"留尼旺"},
    {u"RO", u"羅馬尼亞"},
    {u"RU", u"俄羅斯"},
    {u"RW", u"盧安達"},
    {u"SA", u"沙烏地阿拉伯"},
    {u"SB", u"索羅門群島"},
    {u"SC", u"塞席爾"},
    {u"SD", u"蘇丹"},
    {u"SE", u"瑞典"},
    {u"SG", u"新加坡"},
    {u"SH", u"聖赫勒拿島"},
    {u"SI", u"斯洛凡尼亞"},
    {u"SJ", u"斯瓦巴及尖棉島"},
    {u"SK", u"斯洛伐克"},
    {u"SL", u"獅子山"},
    {u"SM", u"聖馬利諾"},
    {u"SN", u"塞內加爾"},
    {u"SO", u"索馬利亞"},
    {u"SR", u"蘇利南"},
    {u"ST", u"聖多美及普林西比"},
    {u"SU", u"蘇聯"},
    {u"SV", u"薩爾瓦多"},
    {u"SY", u"利亞"},
    {u"SZ", u"史瓦濟南"},
    {u"TC", u"土克斯及開科斯群島"},
    {u"TD", u"查德"},
    {u"TF", u"法屬南部屬地"},
    {u"TG", u"多哥"},
    {u"TH", u"泰國"},
    {u"TJ", u"塔吉克"},
    {u"TK", u"托克勞群島"},
    {u"TM", u"土庫曼"},
    {u"TN", u"突尼西亞"},
    {u"TO", u"東加"},
    {u"TP", u"帝汶"},
    {u"TR", u"土耳其"},
    {u"TT", u"千里達"},
    {u"TV", u"吐瓦魯"},
    {u"TW", u"台灣,中華民國"},
    {u"TZ", u"坦尚尼亞"},
    {u"UA", u"烏克蘭"},
    {u"UG", u"烏干達"},
    {u"UM", u"美屬邊疆群島"},
    {u"US", u"美國"},
    {u"UY", u"烏拉圭"},
    {u"UZ", u"烏玆別克"},
    {u"VA", u"教廷"},
    {u"VC", u"聖文森"},
    {u"VE", u"委內瑞拉"},
    {u"VF", u"沃里斯與伏塔那島"},
    {u"VG", u"英屬維爾京群島"},
    {u"VI", u"美屬維爾京群島"},
    {u"VN", u"越南"},
    {u"VU", u"萬那杜"},
    {u"WS", u"薩摩亞群島"},
    {u"XA", u"琉球"},
    {u"XB", u"納維斯"},
    {u"XC", u"大溪地"},
    {u"XM", u"馬拉加西"},
    {u"XO", u"法屬中美洲"},
    {u"XQ", u"美屬中美洲"},
    {u"XZ", u"其他國家(舊國別)"},
    {u"YD", u"南葉門"},
    {u"YE", u"葉門"},
    {u"YU", u"馬其頓(舊國別)"},
    {u"YZ", u"美亞特"},
    {u"ZA", u"南非"},
    {u"ZM", u"尚比亞"},
    {u"ZR", u"薩伊"},
    {u"XK", u"其 他 大 洋 洲 國家"},
    {u"XI", u"其 他 中 美 國 家"},
    {u"XJ", u"其 他 南 美 國"},
    {u"IN1", u"印度：東海岸"},
    {u"IN2", u"印度：西海岸"},
    {u"IN3", u"印度：其他"},
    {u"MY1", u"馬來西亞：馬來雅"},
    {u"MY2", u"馬來西亞：沙巴"},
    {u"MY3", u"馬來西亞：沙勞越"},
    {u"ZW", u"辛巴威"},
    {u"ZZ", u"其他國家"},
    {u"XD", u"其他亞洲國家"},
    {u"XE", u"其他中東及近東國家"},
    {u"FR1", u"法國：大西洋岸"},
    {u"FR2", u"法國：地中海岸"},
    {u"FR3", u"法國：其他"},
    {u"ES1", u"西班牙：大西洋岸"},
    {u"XF", u"其他歐洲國家"},
    {u"XL", u"其他東歐共產國家"},
    {u"XG", u"其他非洲國家"},
    {u"CA1", u"加拿大：大西洋岸"},
    {u"CA2", u"加拿大：太平洋岸"},
    {u"CA3", u"加拿大：其他"},
    {u"MX1", u"墨西哥：墨西哥岸"},
    {u"MX2", u"墨西哥：太平洋岸"},
    {u"MX3", u"墨西哥：其他"},
    {u"US1", u"美國：大西洋岸"},
    {u"US2", u"美國：墨西哥岸"},
    {u"US3", u"美國：太平洋岸"},
    {u"US4", u"美國：其他"},
    {u"XH", u"其他北美國家"},
};

// The one search behind all code and name lookups; key is a function that picks the column of an
// entry to compare. The comparison is exact in case and covers the whole text, so "US" finds only
// the entry "US" and not "US1". Searching the change items for " 03 " trims it to "03" and returns
// 1.
template <typename Key> int indexOf(std::span<const CodeEntry> table, QStringView wanted, Key key) {
    // Trimmed once before the loop, as the wanted text stays the same for every entry. The result
    // is a view into the caller's text, so nothing is copied.
    const QStringView trimmed = wanted.trimmed();
    // Runs upwards from 0 and returns at once on a match, which is what makes the earlier of two
    // equal keys win. The tables hold a few hundred entries at most, so the cast to int loses
    // nothing.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (key(table[i]).trimmed() == trimmed) return int(i);
    // Blank text ends here as well, since no entry of the code tables has an empty code or name.
    return -1;
}

// The two column pickers handed to indexOf. They return the view by value, and it points to a
// string literal, so it stays valid after the entry reference is gone.
QStringView codeOf(const CodeEntry& e) {
    return e.code;
}
QStringView nameOf(const CodeEntry& e) {
    return e.name;
}

} // namespace

// This span and those of the functions below refer to arrays that live as long as the program, so
// callers may keep them.
std::span<const QStringView> institutions() {
    return kInstitutions;
}
std::span<const CodeEntry> certificateKinds() {
    return kCertificateKinds;
}
std::span<const CodeEntry> changeItems() {
    return kChangeItems;
}
// Searching this table by code cannot reach its last entry: the one at index 26 has the same code
// and comes first. A search by name reaches both, because the numbers 27 and 32 make the display
// texts differ.
std::span<const CodeEntry> productCategories() {
    return kProductCategories;
}
std::span<const CodeEntry> issuers() {
    return kIssuers;
}
// Codes are not all two characters long: "MPS" and the coast entries such as "US1" have three.
// FieldRules::checkIssuerCountry compares only two-character codes and lets the longer ones pass.
std::span<const CodeEntry> countries() {
    return kCountries;
}

// Box names are matched exactly, including case. A further code box needs its own row here, or it
// gets an empty table.
std::span<const CodeEntry> codeBoxTable(QLatin1StringView boxName) {
    // Local to the function, because the pairing of box and table serves only this search. The
    // arrays convert to spans when the rows are built, so the entries themselves are not copied.
    struct Box {
        QLatin1StringView name;
        std::span<const CodeEntry> table;
    };
    // Two boxes share the country table, so a change to that table shows in both.
    const Box boxes[] = {
        {QLatin1StringView("HCodeBox1"), kCertificateKinds},
        {QLatin1StringView("HCodeBox2"), kIssuers},
        {QLatin1StringView("HCodeBox3"), kCountries},
        {QLatin1StringView("HCodeBox4"), kChangeItems},
        {QLatin1StringView("HCodeBox5"), kProductCategories},
        {QLatin1StringView("HCodeBox_Orgcountry"), kCountries},
    };
    // The span is returned by value and refers to the table outside the function, not to the local
    // array, so it stays valid after the return.
    for (const Box& box : boxes)
        if (box.name == boxName) return box.table;
    // A default span has size 0, so codes and names turn it into empty lists and the lookups give
    // -1 without a special case.
    return {};
}

// Keeps the order of the table, so one index means the same entry here, in names and in the table
// itself. For the certificate kinds, index 2 gives "3" here and "安全標誌" in names.
QStringList codes(std::span<const CodeEntry> table) {
    QStringList list;
    // Reserves the final size at once, so the list does not have to grow while it is filled.
    list.reserve(qsizetype(table.size()));
    for (const CodeEntry& e : table)
        list.append(e.code.toString());
    return list;
}

// Has to run over the entries in the same order as codes and skip none, or a selected name would
// be paired with the code of another entry.
QStringList names(std::span<const CodeEntry> table) {
    QStringList list;
    list.reserve(qsizetype(table.size()));
    for (const CodeEntry& e : table)
        list.append(e.name.toString());
    return list;
}

// Includes entry 0, unlike institutionIndex, so a position in this list equals the index that
// function returns. The list has 8 items for 7 institutions.
QStringList institutionNames() {
    QStringList list;
    for (QStringView name : kInstitutions)
        list.append(name.toString());
    return list;
}

// The position found fits the lists made by codes and names from the same table, and no other
// table.
int indexOfCode(std::span<const CodeEntry> table, QStringView code) {
    return indexOf(table, code, codeOf);
}
int indexOfName(std::span<const CodeEntry> table, QStringView name) {
    return indexOf(table, name, nameOf);
}

// Finds the row by its code and then reads the name of that row. In the certificate kinds, "4" is
// found at index 3 and gives "正字標記".
QString nameOfCode(std::span<const CodeEntry> table, QStringView code) {
    const int i = indexOfCode(table, code);
    // The sign is tested before the cast, because -1 turned into std::size_t would be a huge index
    // far outside the table.
    return i < 0 ? QString() : table[std::size_t(i)].name.toString();
}

// The reverse of nameOfCode. It gives back the original code only where neither column repeats a
// value, which does not hold for the product categories.
QString codeOfName(std::span<const CodeEntry> table, QStringView name) {
    const int i = indexOfName(table, name);
    return i < 0 ? QString() : table[std::size_t(i)].code.toString();
}

// Needs the full display text with its leading number: "9.電器用開關" gives "電器用開關", while the text
// without "9." is not found and gives an empty string.
QString productValueOfDisplay(QStringView display) {
    return codeOfName(kProductCategories, display);
}
// Going from display text to value and back can change the number: the text numbered 32 gives a
// value whose first entry is the one numbered 27.
QString productDisplayOfValue(QStringView value) {
    return nameOfCode(kProductCategories, value);
}

// The name has to match in full apart from surrounding blanks. "財團法人台灣建築中心" gives 4, a shortened
// form of it gives -1.
int institutionIndex(QStringView name) {
    const QStringView trimmed = name.trimmed();
    // Entry 0 is the blank choice, not an institution.
    for (std::size_t i = 1; i < std::size(kInstitutions); ++i)
        if (kInstitutions[i] == trimmed) return int(i);
    // Callers have to test for -1 before they use the result as an index.
    return -1;
}

// Cuts the text without looking it up in a table: "TW-SGS" gives "TW". A code shorter than two
// characters comes back whole, and a leading blank counts as a character, so the code is passed in
// trimmed.
QString issuerCountry(QStringView issuerCode) {
    return issuerCode.left(2).toString();
}

} // namespace CodeTables
