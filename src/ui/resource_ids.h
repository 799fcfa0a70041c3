/* Resource numbers shared by the resource script and the code; plain defines, as the resource
   compiler reads this file too. */
#ifndef NF_RESOURCE_IDS_H
#define NF_RESOURCE_IDS_H

#define NF_PROGRAM_ICON 1 /* the window classes, the tray and the About box show it */
#define NF_TIMED_ICON 2   /* the tray while a schedule is armed */

#endif
