/* Added to the default linker script of the programs built without exceptions: nothing in them
   unwinds the stack, so the unwind tables that the C runtime's and zlib's objects bring (.eh_frame)
   are dropped. The start-up code hands these tables to the runtime's unwinder only when that
   unwinder's DLL is loaded, and skips an empty table. Inserted before .text, this rule is matched
   before the default script's rule that keeps the tables. */
SECTIONS
{
  /DISCARD/ : { *(.eh_frame) *(.eh_frame$*) }
}
INSERT BEFORE .text;
