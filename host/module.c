/* The module itself: vertigon's code comes from the vcore archive, linked
   whole; its exports from the generated lists of host/exports.tab. */
typedef int vt_module_unit;
