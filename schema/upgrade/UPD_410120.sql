// A date format written with Polish letters is no format.
UPDATE KL_PARAMETRY SET DATA_FORMAT = NULL
WHERE DATA_FORMAT = 'ĄĆĘŁŃÓŚŹŻąćęłńóśźż';
COMMIT;
