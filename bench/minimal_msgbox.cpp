// The yardstick for `nightfall.exe /?`: one MessageBoxA with the same text, title and icon,
// nothing else. Built twice, without and with nightfall's manifest (minimal_msgbox_manifest.rc),
// to tell the program's own cost from the manifest's. nfbench checks that the boxes show the
// same text as nightfall's.
#include <windows.h>

static const char kUsage[] =
    "Usage:\r\n"
    "\r\n"
    "nightfall.EXE [/shutdown] [/restart] [/poweroff] [/logoff] [/lockws] [/force] [/hibernate] "
    "[/standby] [/fshutdown] [/frestart] [/fpoweroff] [/flogoff] [/fhibernate] [/fstandby]\r\n"
    "\r\n"
    "/shutdown\t-  ShutDown Windows \r\n"
    "/restart\t\t-  Restart Windows \r\n"
    "/logoff\t\t-  Log Off curent user\r\n"
    "/lockws\t\t-  Lock WorkStation\r\n"
    "/? or /help\t-  this screen \r\n"
    "\r\n"
    "/poweroff\t-  Power Off Windows \r\n"
    "/hibernate\t-  Hibernate Mode\r\n"
    "/standby\t\t-  Standby Mode\r\n"
    "/fshutdown\t-  Force ShutDown Windows \r\n"
    "/frestart\t\t-  Force Restart Windows \r\n"
    "/fpoweroff\t-  Force Power Off Windows \r\n"
    "/flogoff\t\t-  Force Log Off curent user\r\n"
    "/fhibernate\t-  Force Hibernate Mode\r\n"
    "/fstandby\t\t-  Force Standby Mode\r\n"
    "\r\n"
    "\r\n";

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    MessageBoxA(nullptr, kUsage, "Nightfall", MB_ICONINFORMATION);
    return 0;
}
