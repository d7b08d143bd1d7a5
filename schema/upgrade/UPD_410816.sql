// The column JV_ALG_ROZL.ID_WSKAZNIK went with its drop in 4.1.07.02: nothing is left of it to remove.
