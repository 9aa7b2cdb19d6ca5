# Type stubs of the wendro extension module, for editors and type checkers.
#
# Every library object is a wendro.Object at run time, whatever its class;
# the classes CTable, CField, CWendro... below exist for type checking only
# and describe the members that object answers to (properties as
# attributes, methods as methods), so that editors complete them. Members
# are reached without regard to letter case at run time; the stubs spell
# them as the classes do.
import datetime
import decimal
from typing import Any, Callable, Iterator, List, Literal, Mapping, Optional, Sequence, Union, overload
from os import PathLike

__version__: str

_Path = Union[str, PathLike[str]]
_Names = Union[str, Sequence[str]]
# A type map: the path of its file, or the map itself.
_TypeMap = Union[_Path, Mapping[str, Mapping[str, Union[str, int]]]]

class EmptyType:
    def __bool__(self) -> Literal[False]: ...

class NullType:
    def __bool__(self) -> Literal[False]: ...

class MissingType:
    def __bool__(self) -> Literal[False]: ...

Empty: EmptyType
Null: NullType
Missing: MissingType

class AutomationError(Exception):
    number: int
    description: str
    where: Optional[str]
    def __init__(self, number: int, description: str = ...) -> None: ...

class MemberError(AutomationError, AttributeError): ...
class RangeError(AutomationError, OverflowError): ...

class Ref:
    value: Any
    def __init__(self, value: Any = ...) -> None: ...

class Method:
    def __call__(self, *args: Any) -> Any: ...

class Object:
    @property
    def class_name(self) -> str: ...
    def connect(self, event: str, handler: Optional[Callable[..., Any]]) -> None: ...
    def __getattr__(self, name: str) -> Any: ...
    def __setattr__(self, name: str, value: Any) -> None: ...
    def __iter__(self) -> Iterator[Any]: ...

class CField(Object):
    Name: str
    StringType: str
    ADOConstantValue: int
    DefinedSize: int
    Precision: int
    NumericScale: int
    IsPK: bool
    IsNull: bool
    IsIdentity: bool
    IsParamProc: bool
    TypeParam: int
    NativeType: str
    DefaultValue: str
    Comment: str
    IsComputed: bool
    IsUnique: bool
    IsArray: bool
    EnumValues: List[str]
    ForeignKey: str
    ForeignOwner: str
    ForeignTable: str
    ForeignField: str

class CFields(Object):
    @property
    def Count(self) -> int: ...
    def Add(self, field: CField) -> None: ...
    def Remove(self, index: int) -> None: ...
    def Clear(self) -> None: ...
    def Item(self, index: int) -> CField: ...
    def __iter__(self) -> Iterator[CField]: ...

class CDescriptor(Object):
    Name: str
    Owner: str
    CreateDate: str
    Fields: CFields
    Comment: str

class CForeignKey(Object):
    Name: str
    Owner: str
    Table: str
    Columns: List[str]
    ReferencedOwner: str
    ReferencedTable: str
    ReferencedColumns: List[str]
    DeleteRule: str
    UpdateRule: str

class CIndex(Object):
    Name: str
    IsUnique: bool
    IsPrimary: bool
    Columns: List[str]

class CCheck(Object):
    Name: str
    Expression: str

class CTable(CDescriptor):
    TypeTable: str
    ForeignKeys: List[CForeignKey]
    ReferencedBy: List[CForeignKey]
    Indexes: List[CIndex]
    Checks: List[CCheck]

class CView(CDescriptor):
    TypeView: str

class CProc(CDescriptor):
    TypeProcedure: str
    ReturnType: str

class CWendro(Object):
    @property
    def LengthScript(self) -> int: ...
    Script: str
    Code: str
    Server: str
    DataBase: str
    TypeDataBase: int
    Table: Optional[CTable]
    Owner: str
    ConnectionString: str
    Author: str
    Legal: str
    TabWidth: int
    Progress: Optional[Callable[[int], Any]]
    def Generate(self) -> bool: ...
    def TranslateTypeSQL(self, voTblViewSP: CDescriptor) -> str: ...
    def CancelTrad(self) -> None: ...
    def ConnectEvents(self, sink: Any) -> None: ...

class CMPG(Object): ...

class Message:
    @property
    def text(self) -> str: ...
    @property
    def line(self) -> int: ...
    @property
    def column(self) -> int: ...
    @property
    def position(self) -> int: ...
    @property
    def caption(self) -> str: ...
    @property
    def style(self) -> int: ...

class Generation:
    @property
    def code(self) -> str: ...
    @property
    def messages(self) -> list[Message]: ...
    @property
    def outcome(self) -> Literal["completed", "stopped", "failed"]: ...
    @property
    def completed(self) -> bool: ...
    @property
    def error_number(self) -> int: ...
    @property
    def error_description(self) -> str: ...

@overload
def create(class_name: Literal["CTable", "Wendro.CTable"], host: Any = ...) -> CTable: ...
@overload
def create(class_name: Literal["CView", "Wendro.CView"], host: Any = ...) -> CView: ...
@overload
def create(class_name: Literal["CProc", "Wendro.CProc"], host: Any = ...) -> CProc: ...
@overload
def create(class_name: Literal["CField", "Wendro.CField"], host: Any = ...) -> CField: ...
@overload
def create(class_name: Literal["CFields", "Wendro.CFields"], host: Any = ...) -> CFields: ...
@overload
def create(class_name: Literal["CForeignKey", "Wendro.CForeignKey"], host: Any = ...) -> CForeignKey: ...
@overload
def create(class_name: Literal["CIndex", "Wendro.CIndex"], host: Any = ...) -> CIndex: ...
@overload
def create(class_name: Literal["CCheck", "Wendro.CCheck"], host: Any = ...) -> CCheck: ...
@overload
def create(class_name: Literal["CWendro", "Wendro.CWendro"], host: Any = ...) -> CWendro: ...
@overload
def create(class_name: Literal["CMPG", "Wendro.CMPG"], host: Any = ...) -> CMPG: ...
@overload
def create(class_name: str, host: Any = ...) -> Object: ...
def set_host(host: Any) -> None: ...
# Without kinds and tables, the objects chosen are tables; with them, any
# kind of object.
@overload
def read_schema(
    source: str,
    *,
    schema_names: Optional[_Names] = ...,
    include: Optional[_Names] = ...,
    exclude: Optional[_Names] = ...,
    type_map: Optional[_TypeMap] = ...,
) -> list[CTable]: ...
@overload
def read_schema(
    source: str,
    *,
    schema_names: Optional[_Names] = ...,
    kinds: _Names,
    tables: Optional[_Names] = ...,
    include: Optional[_Names] = ...,
    exclude: Optional[_Names] = ...,
    type_map: Optional[_TypeMap] = ...,
) -> list[CDescriptor]: ...
@overload
def read_schema(
    source: str,
    *,
    schema_names: Optional[_Names] = ...,
    kinds: None = ...,
    tables: _Names,
    include: Optional[_Names] = ...,
    exclude: Optional[_Names] = ...,
    type_map: Optional[_TypeMap] = ...,
) -> list[CDescriptor]: ...
@overload
def read_schema_file(
    path: _Path,
    *,
    include: Optional[_Names] = ...,
    exclude: Optional[_Names] = ...,
    type_map: Optional[_TypeMap] = ...,
) -> list[CTable]: ...
@overload
def read_schema_file(
    path: _Path,
    *,
    kinds: _Names,
    tables: Optional[_Names] = ...,
    include: Optional[_Names] = ...,
    exclude: Optional[_Names] = ...,
    type_map: Optional[_TypeMap] = ...,
) -> list[CDescriptor]: ...
@overload
def read_schema_file(
    path: _Path,
    *,
    kinds: None = ...,
    tables: _Names,
    include: Optional[_Names] = ...,
    exclude: Optional[_Names] = ...,
    type_map: Optional[_TypeMap] = ...,
) -> list[CDescriptor]: ...
def generate(
    template: str,
    table: CDescriptor,
    *,
    server: str = ...,
    database: str = ...,
    connection_string: str = ...,
    author: str = ...,
    legal: str = ...,
    owner: str = ...,
    tab_width: int = ...,
    type_database: int = ...,
    **settings: Union[str, int],
) -> Generation: ...
# Target-language types for render: the path of a types file, or the map
# itself ({"int": {"type": "int32", "nullable": "sql.NullInt32"}, "*": "any"}).
_Types = Union[_Path, Mapping[str, Union[str, Mapping[str, str]]]]
# One object gives one text; a list gives a text per object, or one text
# over the list with whole=True.
@overload
def render(
    template: _Path,
    objects: CDescriptor,
    *,
    types: Optional[_Types] = ...,
    folder: Optional[_Path] = ...,
    whole: bool = ...,
    server: str = ...,
    database: str = ...,
    author: str = ...,
    legal: str = ...,
) -> str: ...
@overload
def render(
    template: _Path,
    objects: Sequence[CDescriptor],
    *,
    types: Optional[_Types] = ...,
    folder: Optional[_Path] = ...,
    whole: Literal[False] = ...,
    server: str = ...,
    database: str = ...,
    author: str = ...,
    legal: str = ...,
) -> list[str]: ...
@overload
def render(
    template: _Path,
    objects: Sequence[CDescriptor],
    *,
    types: Optional[_Types] = ...,
    folder: Optional[_Path] = ...,
    whole: Literal[True],
    server: str = ...,
    database: str = ...,
    author: str = ...,
    legal: str = ...,
) -> str: ...
