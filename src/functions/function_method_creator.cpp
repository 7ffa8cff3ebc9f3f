/*
 * Gathers the built-in functions of all families into one table and offers them in two ways, by
 * name and as a list in a fixed order. Both come from a single object that is built when either is
 * first asked for and is only read afterwards. Building it has two steps that cannot be swapped:
 * the families register their functions, and then the list is filled by looking up each name in
 * the finished table.
 */
#include "functions/function_method_creator.h"

#include <vector>

#include "functions/function_table.h"

namespace vokuna::FunctionMethodCreator {
namespace {

// Players see this order in the list of the functions that a game redefines. It cuts across the families.
// clang-format off
constexpr TextView kListingOrder[] = {
    u"GETCHARA", u"GETSPCHARA", u"CSVNAME", u"CSVCALLNAME", u"CSVNICKNAME", u"CSVMASTERNAME", u"CSVCSTR", u"CSVBASE",
    u"CSVABL", u"CSVMARK", u"CSVEXP", u"CSVRELATION", u"CSVTALENT", u"CSVCFLAG", u"CSVEQUIP", u"CSVJUEL", u"FINDCHARA",
    u"FINDLASTCHARA", u"EXISTCSV", u"VARSIZE", u"CHKFONT", u"CHKDATA", u"ISSKIP", u"MOUSESKIP", u"MESSKIP", u"GETCOLOR",
    u"GETDEFCOLOR", u"GETFOCUSCOLOR", u"GETBGCOLOR", u"GETDEFBGCOLOR", u"GETSTYLE", u"GETFONT", u"BARSTR",
    u"CURRENTALIGN", u"CURRENTREDRAW", u"COLOR_FROMNAME", u"COLOR_FROMRGB", u"CHKCHARADATA", u"FIND_CHARADATA",
    u"MONEYSTR", u"PRINTCPERLINE", u"PRINTCLENGTH", u"SAVENOS", u"GETTIME", u"GETTIMES", u"GETMILLISECOND",
    u"GETSECOND", u"RAND", u"MIN", u"MAX", u"ABS", u"POWER", u"SQRT", u"CBRT", u"LOG", u"LOG10", u"EXPONENT", u"SIGN",
    u"LIMIT", u"SUMARRAY", u"SUMCARRAY", u"MATCH", u"CMATCH", u"GROUPMATCH", u"NOSAMES", u"ALLSAMES", u"MAXARRAY",
    u"MAXCARRAY", u"MINARRAY", u"MINCARRAY", u"GETBIT", u"GETNUM", u"GETPALAMLV", u"GETEXPLV", u"FINDELEMENT",
    u"FINDLASTELEMENT", u"INRANGE", u"INRANGEARRAY", u"INRANGECARRAY", u"GETNUMB", u"ARRAYMSORT", u"STRLENS",
    u"STRLENSU", u"SUBSTRING", u"SUBSTRINGU", u"STRFIND", u"STRFINDU", u"STRCOUNT", u"TOSTR", u"TOINT", u"TOUPPER",
    u"TOLOWER", u"TOHALF", u"TOFULL", u"LINEISEMPTY", u"REPLACE", u"UNICODE", u"UNICODEBYTE", u"CONVERT", u"ISNUMERIC",
    u"ESCAPE", u"ENCODETOUNI", u"CHARATU", u"GETLINESTR", u"STRFORM", u"STRJOIN", u"GETCONFIG", u"GETCONFIGS",
    u"HTML_GETPRINTEDSTR", u"HTML_POPPRINTINGSTR", u"HTML_TOPLAINTEXT", u"HTML_ESCAPE", u"SPRITECREATED",
    u"SPRITEWIDTH", u"SPRITEHEIGHT", u"SPRITEMOVE", u"SPRITESETPOS", u"SPRITEPOSX", u"SPRITEPOSY", u"CLIENTWIDTH",
    u"CLIENTHEIGHT", u"GETKEY", u"GETKEYTRIGGERED", u"MOUSEX", u"MOUSEY", u"ISACTIVE", u"SAVETEXT", u"LOADTEXT",
    u"GCREATED", u"GWIDTH", u"GHEIGHT", u"GGETCOLOR", u"SPRITEGETCOLOR", u"GCREATE", u"GCREATEFROMFILE", u"GDISPOSE",
    u"GCLEAR", u"GFILLRECTANGLE", u"GDRAWSPRITE", u"GSETCOLOR", u"GDRAWG", u"GDRAWGWITHMASK", u"GSETBRUSH", u"GSETFONT",
    u"GSETPEN", u"SPRITECREATE", u"SPRITEDISPOSE", u"CBGSETG", u"CBGSETSPRITE", u"CBGCLEAR", u"CBGCLEARBUTTON",
    u"CBGREMOVERANGE", u"CBGREMOVEBMAP", u"CBGSETBMAPG", u"CBGSETBUTTONSPRITE", u"GSAVE", u"GLOAD",
    u"SPRITEANIMECREATE", u"SPRITEANIMEADDFRAME", u"SETANIMETIMER",
};
// clang-format on

struct Functions {
  // A function is reachable by name as soon as its family has added it, but it appears in the list
  // only if kListingOrder names it too. A new function therefore needs an entry in both places.
  Functions() {
    using namespace BuiltIns;
    // The families share one signature, so their functions can stand in a plain list. A new family
    // takes part only once its function is added here.
    for (const auto add_family : {AddNumberFunctions, AddStringFunctions, AddConversionFunctions, AddArrayFunctions,
                                  AddArraySortFunction, AddCharacterFunctions, AddConsoleFunctions, AddSystemFunctions,
                                  AddFileFunctions, AddGraphicsFunctions, AddSpriteFunctions, AddBackgroundFunctions}) {
      add_family(table);
    }
    // Runs after the loop above because a name can be found only once its family has registered
    // it. The spelling in kListingOrder has to match the registered one.
    for (const TextView name : kListingOrder) list.push_back(table.Find(name));
  }

  // The list holds pointers obtained from this table, so the two are kept in one object. Declared
  // first, the table is destroyed after the list.
  BuiltIns::FunctionTable table;
  std::vector<const FunctionMethod*> list;
};

const Functions& AllFunctions() {
  // A local static is built on the first call, and C++ guarantees that this happens once even when
  // several threads arrive together. Later calls return the same object.
  static const Functions functions;
  return functions;
}

}  // namespace

// The span refers to the list inside the static object and copies nothing. It stays valid because
// that list does not change after construction.
std::span<const FunctionMethod* const> GetMethodList() { return AllFunctions().list; }

// Searches the table and not the list, so it also finds functions that kListingOrder leaves out.
const FunctionMethod* Find(TextView name) { return AllFunctions().table.Find(name); }

}  // namespace vokuna::FunctionMethodCreator
